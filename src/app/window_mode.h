// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>

#include "app/options.h"

namespace spud {
// Runs the game in a window (or offscreen for --screenshot and --bench-frames).
int runWindowMode(const Options& options, const std::filesystem::path& dataDir);
}  // namespace spud
