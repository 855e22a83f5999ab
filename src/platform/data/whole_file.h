// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <string_view>

namespace spud {

// Writes `bytes` to `file` whole or not at all: first to a hidden name beside it, each write and
// the close checked, then renamed over `file`. On a failure (a full disk, a file size limit, a
// folder that is gone) nothing of it is left and std::runtime_error names the file and the cause.
void writeFileWhole(const std::filesystem::path& file, std::string_view bytes);

}  // namespace spud
