// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace spud::sdl {
namespace {

// A copy of picture `what` at x, y, 10 pixels square.
DrawnValue copyAt(std::uint64_t what, int x, int y) {
    DrawnValue v;
    v.what = what;
    v.known = true;
    v.source = {0, 0, 10, 10};
    v.target = {static_cast<float>(x), static_cast<float>(y), 10.0f, 10.0f};
    v.colour = {255, 255, 255, 255};
    v.bounds = {x, y, 10, 10};
    return v;
}

bool covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& area) {
    for (const SDL_Rect& r : rects) {
        SDL_Rect both;
        if (SDL_IntersectRect(&r, &area, &both) && SDL_RectEquals(&both, &area)) return true;
    }
    return false;
}

// What a frame redraws, against the frame before (three copies, the second over the first):
// nothing when nothing changed, the old and new places of what moved, came or went, the
// overlap of two that changed order, and everything when the picture or its colours changed
// or the changes cover most of it.
TEST(Damage, AFrameRedrawsWhatCameWentMovedOrChangedOrder) {
    const FrameFrame frame{{0, 0, 200, 100}, 200, 100, 0x87ceeb, 0, nullptr};
    const std::vector<DrawnValue> before{copyAt(1, 0, 0), copyAt(2, 5, 5), copyAt(3, 100, 50)};
    struct Case {
        const char* what;
        std::vector<DrawnValue> now;
        FrameFrame frame;
        bool whole;
        std::vector<SDL_Rect> redrawn;  // each lies within a redrawn rectangle
        long most;                      // pixels redrawn at most
    } cases[] = {
        {"nothing changed", before, frame, false, {}, 0},
        {"one moved",
         {copyAt(1, 0, 0), copyAt(2, 5, 5), copyAt(3, 120, 50)},
         frame,
         false,
         {{100, 50, 10, 10}, {120, 50, 10, 10}},
         4096 + 200},
        {"one went", {copyAt(1, 0, 0), copyAt(3, 100, 50)}, frame, false, {{5, 5, 10, 10}}, 4096},
        {"one came",
         {copyAt(1, 0, 0), copyAt(2, 5, 5), copyAt(3, 100, 50), copyAt(4, 150, 0)},
         frame,
         false,
         {{150, 0, 10, 10}},
         4096},
        {"two changed order",
         {copyAt(2, 5, 5), copyAt(1, 0, 0), copyAt(3, 100, 50)},
         frame,
         false,
         {{5, 5, 5, 5}},
         4096},
        {"another picture changed its name",
         {copyAt(1, 0, 0), copyAt(9, 5, 5), copyAt(3, 100, 50)},
         frame,
         false,
         {{5, 5, 10, 10}},
         4096},
        {"another background",
         before,
         {{0, 0, 200, 100}, 200, 100, 0xffffff, 0, nullptr},
         true,
         {},
         0},
        {"most of the picture",
         {copyAt(1, 0, 0), copyAt(2, 5, 5),
          [] {
              DrawnValue big = copyAt(5, 0, 0);
              big.bounds = {0, 0, 180, 100};
              return big;
          }()},
         frame,
         true,
         {},
         0},
    };
    for (const Case& c : cases) {
        DamageTracker tracker;
        EXPECT_FALSE(tracker.changes(before, frame)) << "the first frame is drawn whole";
        std::vector<DrawnValue> shownNow = before;
        tracker.shown(shownNow, frame);
        const auto changed = tracker.changes(c.now, c.frame);
        ASSERT_EQ(!changed, c.whole) << c.what;
        if (!changed) continue;
        long pixels = 0;
        for (const SDL_Rect& r : *changed) pixels += static_cast<long>(r.w) * r.h;
        EXPECT_LE(pixels, c.most) << c.what;
        EXPECT_EQ(changed->empty(), c.redrawn.empty()) << c.what;
        for (const SDL_Rect& area : c.redrawn) EXPECT_TRUE(covers(*changed, area)) << c.what;
        tracker.invalidate();
        EXPECT_FALSE(tracker.changes(c.now, c.frame)) << c.what << ": after invalidate()";
    }
}

// Rectangles close together become one; far apart ones stay apart until there are too many.
TEST(Damage, RectanglesMergeWhileTheirUnionWastesLittle) {
    const std::vector<SDL_Rect> near{{0, 0, 10, 10}, {12, 0, 10, 10}};
    EXPECT_EQ(mergedRects(near, 8).size(), 1u);
    const std::vector<SDL_Rect> far{{0, 0, 10, 10}, {500, 500, 10, 10}, {0, 500, 10, 10}};
    EXPECT_EQ(mergedRects(far, 8).size(), 3u);
    const std::vector<SDL_Rect> merged = mergedRects(far, 2);
    ASSERT_EQ(merged.size(), 2u);
    for (const SDL_Rect& r : far) EXPECT_TRUE(covers(merged, r));
}

}  // namespace
}  // namespace spud::sdl
