// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <vector>

#include "frontend/sdl/draw_plan.h"

namespace spud::sdl {

// The parts of `area` that none of `covers` overlaps, as disjoint rectangles. The drawer clears
// only these: what an opaque copy will overwrite need not be cleared first.
std::vector<SDL_Rect> uncoveredParts(const SDL_Rect& area, const std::vector<SDL_Rect>& covers);

// The rectangles of `rects` that overlap `area`, into `out`.
void overlappingRects(const SDL_Rect& area, const std::vector<SDL_Rect>& rects,
                      std::vector<SDL_Rect>& out);

// What a frame's opaque copies cover: the whole pixels each surely writes (when large enough to
// count), the copies that opaque copies drawn after them hide wholly (backdrop tiles behind a
// hall: never seen, so never drawn), and for a copy at its own size hidden in part, the parts
// that show (empty: all of it).
struct CoverCulling {
    std::vector<SDL_Rect> covers;
    std::vector<std::size_t> owners;  // the draw each cover is the copy of
    std::vector<bool> hidden;
    std::vector<std::vector<SDL_Rect>> visible;
    void find(const DrawList& list, int viewWidth, int viewHeight);
};

}  // namespace spud::sdl
