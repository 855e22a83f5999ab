// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace spud {

// The file --trace names, written through its own descriptor so that every write is checked and
// a stop signal ends a write blocked on a pipe nobody reads. A regular file is locked for this
// run alone before it is emptied: a second run naming the same file is refused and leaves the
// first run's trace as it was.
class TraceFile final : private std::streambuf {
  public:
    // Opens `path` for writing; null with `problem` set (a whole message without the program's
    // name) when it cannot be. A stop signal ends a wait for a FIFO's reader.
    static std::unique_ptr<TraceFile> open(const std::string& path, std::string& problem);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    std::ostream& stream() { return stream_; }

  private:
    TraceFile(int fd, std::string path);
    int overflow(int c) override;
    int sync() override;
    // Writes the buffer out; false once a write failed.
    bool drain();

    int fd_;
    std::string path_;
    std::vector<char> buffer_;
    bool failed_ = false;
    std::ostream stream_;
};

}  // namespace spud
