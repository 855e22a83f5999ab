// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "kit/arrow_effects.h"
#include "kit/kit_fixture.h"
#include "stages/stage5/handles.h"

namespace spud {
namespace {

using testing::attachedCount;
using testing::Harness;
using testing::KitStageController;
using testing::object;
using testing::sprite;

constexpr int kKitScene = 20;

class DownArrow : public ::testing::Test {
  protected:
    void SetUp() override {
        // GameManager is one instance shared by the whole process, so values left by an earlier
        // test are cleared before the scene loads.
        testing::resetGameManager();
        ASSERT_TRUE(h.load(kKitScene));
        handle = &object(h, "cutter").add<s5_Drag1>();
        h.runFrames(1);
    }
    GameObject& arrow() { return object(h, "Arrow"); }

    Harness h{testing::fixtureDir(), 1, KitStageController::registerIn};
    s5_Drag1* handle = nullptr;
};

TEST_F(DownArrow, ReplacesBothBobsWithOneFreshDownBobAtThePoint) {
    ASSERT_EQ(attachedCount<DownArrowEffect>(arrow()), 1u);
    ASSERT_EQ(attachedCount<LeftArrowEffect>(arrow()), 1u);
    // Hidden first, so that the alpha of 1 below can come only from downArrow().
    sprite(h, "Arrow").setAlpha(0.0f);
    handle->downArrow(1.5f, -1.25f);
    EXPECT_EQ(arrow().position(), Vec3(1.5f, -1.25f, 0.0f));
    EXPECT_EQ(sprite(h, "Arrow").alpha(), 1.0f);
    // This frame both drops the replaced bobs and starts the new one.
    h.runFrames(1);
    EXPECT_EQ(attachedCount<DownArrowEffect>(arrow()), 1u);
    EXPECT_EQ(attachedCount<LeftArrowEffect>(arrow()), 0u);
    EXPECT_TRUE(arrow().get<DownArrowEffect>()->started());
}

TEST_F(DownArrow, LeavesExactlyOneDownBobAfterCallsInOneFrameAndAcrossFrames) {
    handle->downArrow(1.0f, 1.0f);
    handle->downArrow(2.0f, 1.0f);
    handle->downArrow(3.0f, 1.0f);
    h.runFrames(1);
    EXPECT_EQ(attachedCount<DownArrowEffect>(arrow()), 1u);
    // The last call wins. The point is still exact after a frame because a bob's tween begins to
    // move in the frame after its start.
    EXPECT_EQ(arrow().position(), Vec3(3.0f, 1.0f, 0.0f));
    for (int frame = 0; frame < 3; ++frame) {
        handle->downArrow(-1.0f, static_cast<float>(frame));
        h.runFrames(1);
        EXPECT_EQ(attachedCount<DownArrowEffect>(arrow()), 1u) << "after frame " << frame;
    }
}

TEST_F(DownArrow, OnAnArrowWithNoBobAddsOne) {
    arrow().removeAll<DownArrowEffect>();
    arrow().removeAll<LeftArrowEffect>();
    h.runFrames(1);
    ASSERT_TRUE(arrow().components().size() == 1u);  // the sprite alone
    handle->downArrow(0.0f, -1.0f);
    h.runFrames(1);
    EXPECT_EQ(attachedCount<DownArrowEffect>(arrow()), 1u);
    EXPECT_EQ(arrow().position(), Vec3(0.0f, -1.0f, 0.0f));
}

TEST_F(DownArrow, TheFreshBobSwingsFromTheNewPointAndTheOldSwingsStop) {
    h.runFrames(10);  // the scene's bobs are under way
    handle->downArrow(1.5f, -1.0f);
    // Both start outside the expected range of -1.2 to -1.0, on the wrong side, so the first
    // sampled frame replaces them.
    float lowest = 1.0f, highest = -2.0f;
    // The bob goes 0.2 down in 30 frames and back in another 30. Two more frames cover the late
    // start of the tween.
    for (int frame = 0; frame < 62; ++frame) {
        h.runFrames(1);
        const Vec3 p = arrow().position();
        // A left swing still running from before the call would pull x away from 1.5.
        ASSERT_NEAR(p.x, 1.5f, 1e-6f) << "frame " << frame;
        ASSERT_EQ(p.z, 0.0f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(lowest, -1.2f, 1e-3f);
    EXPECT_NEAR(highest, -1.0f, 1e-6f);
}

TEST_F(DownArrow, IsSkippedWhenTheSceneHasNoArrow) {
    // The arrow is gone only after the next frame, so one runs before the handle looks for it.
    arrow().destroy();
    h.runFrames(1);
    handle->downArrow(0.0f, -1.0f);
    h.runFrames(1);
    EXPECT_EQ(h.scene().find("Arrow"), nullptr);
    EXPECT_EQ(h.engine().errorCount(), 0u);
}

}  // namespace
}  // namespace spud
