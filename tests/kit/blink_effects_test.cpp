// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/blink_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/kit_fixture.h"

namespace spud {
namespace {

using testing::Harness;
using testing::object;
using testing::sprite;

constexpr int kEffectsScene = 23;

// Frames (from the first frame of the scene) in which the object's alpha changed.
std::vector<long> alphaChanges(Harness& h, const std::string& name, int frames) {
    std::vector<long> changes;
    float last = sprite(h, name).alpha();
    for (int i = 0; i < frames; ++i) {
        h.runFrames(1);
        const float now = sprite(h, name).alpha();
        if (now != last) changes.push_back(h.engine().frame() - 1);
        last = now;
    }
    return changes;
}

TEST(ReadyEffect, StaysAsItIsForAFifthOfASecondThenBlinksEveryFifth) {
    Harness h;
    ASSERT_TRUE(h.load(kEffectsScene));
    EXPECT_EQ(alphaChanges(h, "ready", 61), (std::vector<long>{12, 24, 36, 48, 60}));
    EXPECT_EQ(sprite(h, "ready").alpha(), 1.0f);
}

TEST(ReadyEffect, StopsWithItsComponent) {
    Harness h;
    ASSERT_TRUE(h.load(kEffectsScene));
    h.runFrames(13);
    ASSERT_EQ(sprite(h, "ready").alpha(), 1.0f);
    GameObject& ready = object(h, "ready");
    ready.remove(*ready.get<ReadyEffect>());
    EXPECT_TRUE(alphaChanges(h, "ready", 60).empty());
}

// Each phase lasts its drawn time rounded up to whole frames, and at least one frame: a draw
// of 0 (or anything shorter than a frame) shows or hides the sign for a single frame.
TEST(BlinkEffect, EachPhaseLastsItsDrawnTimeAndAtLeastOneFrame) {
    Harness h;
    ASSERT_TRUE(h.load(kEffectsScene));
    auto& blink = *object(h, "blinker").get<BlinkEffect>();
    h.runFrames(1);
    ASSERT_EQ(sprite(h, "blinker").alpha(), 0.0f) << "the first phase hides at once";
    long phaseStart = 0;
    float drawn = blink.time;
    float alpha = 0.0f;
    int shortPhases = 0;
    for (int phase = 0; phase < 300; ++phase) {
        const long expectedFrames =
            std::max(1L, static_cast<long>(std::ceil((drawn - 1e-6) * 60.0)));
        if (expectedFrames == 1) ++shortPhases;
        while (sprite(h, "blinker").alpha() == alpha) {
            ASSERT_LT(h.engine().frame() - phaseStart, 70) << "phase " << phase << " never ended";
            h.runFrames(1);
        }
        const long phaseEnd = h.engine().frame() - 1;
        ASSERT_EQ(phaseEnd - phaseStart, expectedFrames) << "phase " << phase << " drawn " << drawn;
        ASSERT_GE(blink.time, 0.0f);
        ASSERT_LE(blink.time, 1.0f);
        phaseStart = phaseEnd;
        drawn = blink.time;
        alpha = sprite(h, "blinker").alpha();
    }
    EXPECT_GT(shortPhases, 0) << "the seed should include a phase shorter than a frame";
}

}  // namespace
}  // namespace spud
