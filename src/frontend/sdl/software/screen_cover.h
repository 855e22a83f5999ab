// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <vector>

namespace spud::sdl {

// The parts of `area` that none of `covers` overlaps, as disjoint rectangles. The drawer clears
// only these: what an opaque copy will overwrite need not be cleared first.
std::vector<SDL_Rect> uncoveredParts(const SDL_Rect& area, const std::vector<SDL_Rect>& covers);

}  // namespace spud::sdl
