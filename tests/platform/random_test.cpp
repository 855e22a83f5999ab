// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace spud {
namespace {

TEST(Random, BothBoundsAreIncludedAndNothingFallsOutside) {
    Random r(7);
    // Each starts at the opposite end, so the checks below pass only if values really came near
    // both bounds.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.0f - 1e-4f);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.range(-3, 3);
        EXPECT_EQ(x, b.range(-3, 3));
        differs |= x != c.range(-3, 3);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace spud
