// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/game_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/harness.h"

namespace {

bool everyFieldAtItsDefault(const GameManager& g) {
    return !g.exit && g.ColliderCount == 0 && g.LeftCount == 0 && g.RightCount == 0 &&
           g.BoriCount == 0 && g.BoriNum == 0 && g.DragNum == 0 && !g.p1;
}

// The first access happens in a freshly started copy of the test program (the "threadsafe"
// death-test style re-runs the binary), so no other test has touched the instance there.
TEST(GameManagerState, TheFirstAccessCreatesItWithEveryFieldAtItsDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(everyFieldAtItsDefault(GameManager::Instance()) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(GameManagerState, EveryAccessReturnsTheSameObjectAndItOutlivesSceneLoads) {
    GameManager& first = GameManager::Instance();
    EXPECT_EQ(&first, &GameManager::Instance());
    spud::testing::Harness h(spud::testing::gameDataDir());
    first.DragNum = 9;
    first.BoriNum = 2;
    ASSERT_TRUE(h.load(1));
    h.runFrames(2);
    ASSERT_TRUE(h.load(10));
    h.runFrames(2);
    EXPECT_EQ(GameManager::Instance().DragNum, 9);
    EXPECT_EQ(GameManager::Instance().BoriNum, 2);
}

// The parent's way home starts the next play as the first: every field back to its default.
TEST(GameManagerState, StartingAfreshPutsEveryFieldBack) {
    GameManager& g = GameManager::Instance();
    g.exit = g.p1 = true;
    g.ColliderCount = g.LeftCount = g.RightCount = g.BoriCount = g.BoriNum = g.DragNum = 3;
    g.startAfresh();
    EXPECT_TRUE(everyFieldAtItsDefault(g));
}

}  // namespace
