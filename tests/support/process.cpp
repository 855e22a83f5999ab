// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/process.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace spud::testing {

ProcessResult runSpudline(const std::string& args) {
    return runCommand(std::string(SPUD_BINARY) + " " + args);
}

ProcessResult runCommand(const std::string& command) {
    ProcessResult result{-1, {}};
    // The parentheses make 2>&1 cover the whole command line, so in "a; b" both parts are
    // captured.
    FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // -1 stands for a shell that didn't exit normally, as for a failed popen.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace spud::testing
