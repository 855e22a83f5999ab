// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/reaction_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace spud {
namespace {

// Feeds the clock frame by frame from `start` and returns the delay it waited.
double waitOnce(ReactionClock& clock, double start) {
    for (double t = start;; t += Engine::kFrameTime)
        if (clock.ready(t)) return t - start;
}

TEST(ReactionClock, WaitsBetweenAThirdOfASecondAndOneSecondEachTime) {
    Random random(7);
    ReactionClock clock(random);
    double total = 0.0, shortest = 10.0, longest = 0.0;
    for (int i = 0; i < 300; ++i) {
        const double d = waitOnce(clock, i * 10.0);
        EXPECT_GE(d, ReactionClock::kShortest - 1e-9);
        EXPECT_LE(d, ReactionClock::kLongest + Engine::kFrameTime);
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
        total += d;
    }
    // Spread over the whole range, not stuck at one value.
    EXPECT_LT(shortest, 0.4);
    EXPECT_GT(longest, 0.9);
    EXPECT_NEAR(clock.totalWaited(), total, 1e-6);
}

TEST(ReactionClock, SameSeedSameDelaysAndAResetStartsAfresh) {
    Random a(3), b(3);
    ReactionClock ca(a), cb(b);
    for (int i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(waitOnce(ca, i * 5.0), waitOnce(cb, i * 5.0));
    // Losing sight of the target mid-wait: the next sighting waits a full new delay.
    Random c(5);
    ReactionClock clock(c);
    EXPECT_FALSE(clock.ready(0.0));
    EXPECT_TRUE(clock.waiting());
    clock.reset();
    EXPECT_FALSE(clock.waiting());
    EXPECT_FALSE(clock.ready(100.0));
    EXPECT_FALSE(clock.ready(100.0 + ReactionClock::kShortest - 0.02));
}

}  // namespace
}  // namespace spud
