// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/printable.h"

namespace spud {

namespace {
[[noreturn]] void fail(const std::filesystem::path& file, int error) {
    throw std::runtime_error("cannot write " + quotedName(file.string(), 200) + ": " +
                             std::strerror(error));
}
}  // namespace

void writeFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    // One name per process, so two runs writing into one folder do not share it.
    const std::filesystem::path part = file.parent_path() / ("." + file.filename().string() + "." +
                                                             std::to_string(getpid()) + ".part");
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail(file, errno);
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && !error;) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0 || errno != EINTR)
            error = written == 0 ? EIO : errno;
    }
    // On the disk before it takes the real name, so a crash leaves the old file or the new one.
    if (!error && fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(part.c_str(), file.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(part.c_str());
        fail(file, error);
    }
}

}  // namespace spud
