// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/damage.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace spud::sdl {

namespace {
// Redrawing a union costs this many pixels more than its parts at most, or it is not merged
// (before the count is brought down): a few rows of a small sprite's width.
constexpr long kMergeSlack = 4096;
// More rectangles than this cost more in passes over the plan than they save in pixels.
constexpr std::size_t kMostRects = 8;
// Changes over more than this share of the picture redraw it whole.
constexpr double kWholeShare = 0.6;

long area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}
// Plain arithmetic rather than SDL's calls: a frame full of sparks merges a hundred rectangles
// and asks this for every pair, round after round.
SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// The pixels a union of the two draws beyond the two themselves.
long waste(const SDL_Rect& a, const SDL_Rect& b) {
    const long overlapW = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long overlapH = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    const long overlap = overlapW > 0 && overlapH > 0 ? overlapW * overlapH : 0;
    return area(unionOf(a, b)) - area(a) - area(b) + overlap;
}
}  // namespace

std::vector<SDL_Rect> mergedRects(std::vector<SDL_Rect> rects, std::size_t most) {
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                rects.end());
    // Cheap merges first, until none is left.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (waste(rects[i], rects[j]) <= kMergeSlack) {
                    rects[i] = unionOf(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
    }
    // Then the least wasteful pairs, down to the most allowed.
    while (rects.size() > most) {
        std::size_t bestI = 0, bestJ = 1;
        long best = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (const long w = waste(rects[i], rects[j]); w < best) {
                    best = w;
                    bestI = i;
                    bestJ = j;
                }
        rects[bestI] = unionOf(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<long>(bestJ));
    }
    return rects;
}

std::optional<std::vector<SDL_Rect>> DamageTracker::changes(const std::vector<DrawnValue>& now,
                                                            const FrameFrame& frame) {
    if (!valid_ || !(frame == frame_)) return std::nullopt;
    // The draws in both lists in the same order: for each draw now, the first equal draw of
    // the last frame after the one matched before it.
    // The last frame's draws by their hash, then their place: kept from frame to frame, so
    // comparing allocates nothing once the lists have their size.
    places_.clear();
    for (std::size_t i = 0; i < before_.size(); ++i) places_.push_back({before_[i].hash(), i});
    std::sort(places_.begin(), places_.end());
    kept_.assign(before_.size(), false);
    std::vector<SDL_Rect> changed;
    std::size_t next = 0;  // the last frame's draws before this are passed
    for (const DrawnValue& value : now) {
        bool matched = false;
        const std::uint64_t hash = value.hash();
        for (auto it = std::lower_bound(places_.begin(), places_.end(), Place{hash, next});
             it != places_.end() && it->first == hash; ++it)
            if (before_[it->second] == value) {
                kept_[it->second] = matched = true;
                next = it->second + 1;
                break;
            }
        if (!matched) changed.push_back(value.bounds);
    }
    for (std::size_t i = 0; i < before_.size(); ++i)
        if (!kept_[i]) changed.push_back(before_[i].bounds);
    std::vector<SDL_Rect> rects = mergedRects(std::move(changed), kMostRects);
    long total = 0;
    for (const SDL_Rect& r : rects) total += area(r);
    if (total > kWholeShare * area(frame.picture)) return std::nullopt;
    return rects;
}

void DamageTracker::shown(std::vector<DrawnValue>& now, const FrameFrame& frame) {
    // The values replaced go back to the caller, their room reused for the next frame's.
    before_.swap(now);
    frame_ = frame;
    valid_ = true;
}

}  // namespace spud::sdl
