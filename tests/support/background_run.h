// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace spud::testing {

// How a process ended: by exit (with its code) or by a signal.
struct ProcessEnd {
    bool exited = false;
    int code = 0;    // the exit code, when it exited
    int signal = 0;  // the signal that ended it, when it did not
};

// The game's binary run in the background (shell words as for runSpudline), so that a test can
// signal it while it runs. Its stdout and stderr go to one file. A run still going when the
// object goes is killed.
class BackgroundRun {
  public:
    explicit BackgroundRun(const std::string& args);
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    pid_t pid() const { return pid_; }
    // Waits until the process catches `signal`; false if it did not within `seconds`.
    bool waitUntilCatching(int signal, double seconds) const;
    // Waits until the process, catching SIGTERM, sleeps in an open or a read (of a FIFO nobody
    // has opened from the other end, or that nothing writes to); false if it did not within
    // `seconds`.
    bool waitUntilBlocked(double seconds) const;
    // Waits up to `seconds` for the process to end; nothing if it did not (it is then killed).
    std::optional<ProcessEnd> waitForEnd(double seconds);
    std::string output() const;

  private:
    pid_t pid_ = -1;
    std::filesystem::path outputFile_;
};

}  // namespace spud::testing
