// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/screen_cover.h"

namespace spud::sdl {

std::vector<SDL_Rect> uncoveredParts(const SDL_Rect& area, const std::vector<SDL_Rect>& covers) {
    std::vector<SDL_Rect> parts, next;
    if (area.w > 0 && area.h > 0) parts.push_back(area);
    for (const SDL_Rect& cover : covers) {
        next.clear();
        for (const SDL_Rect& r : parts) {
            SDL_Rect o;
            if (!SDL_IntersectRect(&r, &cover, &o)) {
                next.push_back(r);
                continue;
            }
            // What is left of r around the overlap: the bands above and below it, full width,
            // then the pieces left and right of it.
            if (o.y > r.y) next.push_back({r.x, r.y, r.w, o.y - r.y});
            if (o.y + o.h < r.y + r.h) next.push_back({r.x, o.y + o.h, r.w, r.y + r.h - o.y - o.h});
            if (o.x > r.x) next.push_back({r.x, o.y, o.x - r.x, o.h});
            if (o.x + o.w < r.x + r.w) next.push_back({o.x + o.w, o.y, r.x + r.w - o.x - o.w, o.h});
        }
        parts.swap(next);
    }
    return parts;
}

}  // namespace spud::sdl
