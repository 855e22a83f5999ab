// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/screen_cover.h"

#include <cmath>

#include "frontend/sdl/frame_planner.h"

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

void overlappingRects(const SDL_Rect& area, const std::vector<SDL_Rect>& rects,
                      std::vector<SDL_Rect>& out) {
    out.clear();
    for (const SDL_Rect& r : rects)
        if (SDL_HasIntersection(&area, &r)) out.push_back(r);
}

void CoverCulling::find(const DrawList& list, int viewWidth, int viewHeight) {
    covers.clear();
    owners.clear();
    for (std::size_t index = 0; index < list.draws.size(); ++index) {
        if (const std::optional<SDL_Rect> cover =
                FramePlanner::coverOf(list.draws[index], viewWidth, viewHeight)) {
            covers.push_back(*cover);
            owners.push_back(index);
        }
    }
    hidden.assign(list.draws.size(), false);
    visible.assign(list.draws.size(), {});
    // From the last op back, with the covers of the ops after the current one.
    std::vector<SDL_Rect> later, overlapping;
    std::size_t nextCover = covers.size();
    for (std::size_t index = list.draws.size(); index-- > 0;) {
        while (nextCover > 0 && owners[nextCover - 1] > index) later.push_back(covers[--nextCover]);
        const PlannedDraw& op = list.draws[index];
        // A turned copy reaches past its target; it is never taken as hidden.
        if (op.indexCount > 0 || op.angle != 0.0 || later.empty()) continue;
        // Every pixel the copy may touch, whatever way the renderer rounds.
        const int x0 = static_cast<int>(std::floor(op.target.x));
        const int y0 = static_cast<int>(std::floor(op.target.y));
        const int x1 = static_cast<int>(std::ceil(op.target.x + op.target.w));
        const int y1 = static_cast<int>(std::ceil(op.target.y + op.target.h));
        const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
        overlappingRects(area, later, overlapping);
        if (overlapping.empty()) continue;
        std::vector<SDL_Rect> parts = uncoveredParts(area, overlapping);
        hidden[index] = parts.empty();
        // A copy at its own size on whole pixels, partly hidden: only what shows is copied.
        const bool exact = op.source.w == op.target.w && op.source.h == op.target.h &&
                           x0 == op.target.x && y0 == op.target.y;
        if (exact && !parts.empty()) visible[index] = std::move(parts);
    }
}

}  // namespace spud::sdl
