// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <string>

namespace spud::testing {

struct ProcessResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs the game's binary with the given arguments (a shell word list) and collects its output.
ProcessResult runSpudline(const std::string& args);
// Runs a shell command line and collects its output.
ProcessResult runCommand(const std::string& command);
std::string readFile(const std::filesystem::path& path);

}  // namespace spud::testing
