// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

namespace spud::sdl {
// Versions of the SDL libraries the game runs on, for --version.
std::string libraryVersions();
}  // namespace spud::sdl
