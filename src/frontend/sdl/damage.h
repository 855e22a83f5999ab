// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/sdl/draw_plan.h"

namespace spud::sdl {

// What a frame's picture depends on besides its draws: where the picture lies in the window,
// its background, the bars beside it, and the pixels it is drawn into.
struct FrameFrame {
    SDL_Rect picture{};
    int windowWidth = 0, windowHeight = 0;
    std::uint32_t background = 0, bars = 0;
    const void* pixels = nullptr;  // the window surface the picture stays in
    bool operator==(const FrameFrame& o) const {
        return SDL_RectEquals(&picture, &o.picture) && windowWidth == o.windowWidth &&
               windowHeight == o.windowHeight && background == o.background && bars == o.bars &&
               pixels == o.pixels;
    }
};

// Compares each frame's planned draws with the last frame's: the pixels of a draw that is in
// both, in the same order relative to the others, are unchanged. What changed is the places of
// the draws that came, went or changed, merged into a few rectangles while that stays cheaper.
class DamageTracker {
  public:
    // The rectangles (picture pixels) to redraw for a frame of `now` in `frame`: none when
    // nothing changed; no answer when the whole picture is to be drawn (the first frame, one
    // after invalidate(), another picture place or background, or changes over most of it).
    std::optional<std::vector<SDL_Rect>> changes(const std::vector<DrawnValue>& now,
                                                 const FrameFrame& frame);
    // The window was exposed, resized or refocused: the next frame is drawn whole.
    void invalidate() { valid_ = false; }
    // Keeps `now` as what the window shows (after any drawn frame); `now` is left holding the
    // values it replaced.
    void shown(std::vector<DrawnValue>& now, const FrameFrame& frame);

  private:
    std::vector<DrawnValue> before_;
    using Place = std::pair<std::uint64_t, std::size_t>;  // a draw's hash, its index
    std::vector<Place> places_;
    std::vector<bool> kept_;
    FrameFrame frame_{};
    bool valid_ = false;
};

// Merges rectangles that overlap or lie close enough that drawing their union wastes little,
// then the least wasteful pairs until at most `most` are left.
std::vector<SDL_Rect> mergedRects(std::vector<SDL_Rect> rects, std::size_t most);

}  // namespace spud::sdl
