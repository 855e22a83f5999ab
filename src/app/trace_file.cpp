// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/trace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/stop_signal.h"
#include "platform/core/printable.h"

namespace spud {

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;
}  // namespace

std::unique_ptr<TraceFile> TraceFile::open(const std::string& path, std::string& problem) {
    const std::string name = "--trace: \"" + printableExcerpt(path) + "\"";
    if (const int signal = stopSignal()) {
        problem = "stopped by " + stopSignalText(signal) + " before the run began";
        return nullptr;
    }
    int fd = -1;
    // Not emptied yet: another run may be writing it, which the lock below finds out.
    while (!stopSignal() &&
           (fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666)) < 0 &&
           errno == EINTR) {
    }
    if (const int signal = stopSignal()) {
        if (fd >= 0) ::close(fd);
        problem = "stopped by " + stopSignalText(signal) + " while waiting to open " + name +
                  " (a FIFO nothing reads from?)";
        return nullptr;
    }
    if (fd < 0) {
        const int error = errno;
        problem = error == EISDIR ? name + " is a folder; name a file for the trace"
                                  : name + ": cannot be written (" + std::strerror(error) + ")";
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            problem = name + " is being written by another run of the game; give each run " +
                      "its own trace file";
            return nullptr;
        }
        if (ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            problem = name + ": cannot be emptied (" + std::strerror(error) + ")";
            return nullptr;
        }
    }
    return std::unique_ptr<TraceFile>(new TraceFile(fd, path));
}

TraceFile::TraceFile(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), buffer_(kBufferBytes), stream_(this) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

TraceFile::~TraceFile() {
    drain();
    ::close(fd_);  // also lets go of the lock
}

bool TraceFile::drain() {
    const char* next = pbase();
    while (!failed_ && next < pptr()) {
        const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
        if (written >= 0) {
            next += written;
        } else if (errno != EINTR || stopSignal()) {
            // A full disk, a closed pipe, or a stop while a pipe's reader was not reading.
            failed_ = true;
        }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return !failed_;
}

int TraceFile::overflow(int c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TraceFile::sync() {
    return drain() ? 0 : -1;
}

}  // namespace spud
