// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tap to pick, tap to place, played on stage 4's real scene: the child taps a damaged potato
// on the belt and then the bucket, taps somewhere else, taps the lifted potato again, taps a
// second potato, and drags as before; with the one-tap setting a drag lifts and never moves.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/drag_handle.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "support/harness.h"

namespace spud {
namespace {

constexpr int kStage4 = 5;
constexpr double kBeltRunning = 5.0;  // the belt runs and the potatoes take the finger
constexpr float kNear = 1e-4f;
// What the belt carries a held potato in one frame, before the hold puts it back (as a held
// drag has it too).
constexpr float kBeltFrame = 2.0f / 60.0f + 1e-4f;

class TapToPlace : public ::testing::Test {
  protected:
    void start(bool oneTap) {
        h = std::make_unique<testing::Harness>(testing::gameDataDir(), 1);
        h->engine().setPlaySettings(PlaySettings{oneTap, false});
        ASSERT_TRUE(h->load(kStage4));
        h->runSeconds(kBeltRunning);
    }
    Vec2 screenOf(Vec2 world) {
        const Vec3 s = h->engine().worldToScreen(Vec3(world, 0.0f));
        return Vec2(s.x, s.y);
    }
    Vec2 at(const std::string& name) { return Vec2(object(name).position()); }
    GameObject& object(const std::string& name) {
        GameObject* o = h->scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Finger down and up in place, then a frame for the release.
    void tap(Vec2 world) {
        h->engine().pointer().fingerDown(screenOf(world));
        h->runFrames(1);
        h->engine().pointer().fingerUp();
        h->runFrames(1);
    }
    void drag(Vec2 from, Vec2 to, int frames = 20) {
        auto& pointer = h->engine().pointer();
        pointer.fingerDown(screenOf(from));
        h->runFrames(1);
        for (int i = 1; i <= frames; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            pointer.fingerMove(screenOf(from + (to - from) * k));
            h->runFrames(1);
        }
        pointer.fingerUp();
        h->runFrames(1);
    }
    bool lifted(const std::string& name) {
        const auto* handle = object(name).get<DragHandle>();
        return handle && handle->lifted();
    }
    bool arrowShows() {
        const Sprite* sprite = spriteOf(object("Arrow"));
        return sprite && sprite->alpha() > 0.0f;
    }
    int bucketTakes() {
        int n = 0;
        for (const auto& line : h->logLines())
            if (line == " Damage  And Balti  Collision  ") ++n;
        return n;
    }
    std::unique_ptr<testing::Harness> h;
};

TEST_F(TapToPlace, ATapLiftsThePotatoInPlaceSwayingWithTheHintAndATapOnTheBucketDropsIt) {
    start(false);
    const Vec2 before = at("p3");
    tap(before);
    EXPECT_TRUE(lifted("p3"));
    EXPECT_TRUE(arrowShows());
    EXPECT_NEAR(at("p3").x, before.x, kBeltFrame) << "the lifted potato does not ride on";
    h->runFrames(40);
    EXPECT_NEAR(at("p3").x, before.x, kBeltFrame);
    EXPECT_GT(std::abs(object("p3").localEulerAngles().z - 4.0f), 0.5f) << "it sways";
    EXPECT_EQ(bucketTakes(), 0);
    tap(Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 1);
    EXPECT_EQ(object("p3").get<DragHandle>(), nullptr) << "the bucket took it";
    EXPECT_FALSE(arrowShows());
    EXPECT_NEAR(object("p3").localEulerAngles().z, 4.0f, kNear) << "back at its own tilt";
    EXPECT_EQ(h->engine().errorCount(), 0u);
}

TEST_F(TapToPlace, ATapElsewhereOrOnTheLiftedPotatoSendsItHome) {
    struct Case {
        const char* what;
        bool oneTap;
        bool onThePotato;
    };
    for (const Case c :
         {Case{"elsewhere", false, false}, Case{"on it", false, true},
          Case{"elsewhere, one tap", true, false}, Case{"on it, one tap", true, true}}) {
        SCOPED_TRACE(c.what);
        start(c.oneTap);
        const Vec2 home = at("p3");
        tap(home);
        ASSERT_TRUE(lifted("p3"));
        tap(c.onThePotato ? home : Vec2(-3.0f, -2.0f));
        EXPECT_FALSE(lifted("p3"));
        ASSERT_NE(object("p3").get<DragHandle>(), nullptr);
        EXPECT_FALSE(arrowShows());
        EXPECT_NEAR(object("p3").localEulerAngles().z, 4.0f, kNear);
        EXPECT_EQ(bucketTakes(), 0);
        h->runFrames(30);
        EXPECT_GT(at("p3").x, home.x + 0.5f) << "home on the belt, riding on";
        // And it can be picked again.
        tap(at("p3"));
        EXPECT_TRUE(lifted("p3"));
        EXPECT_EQ(h->engine().errorCount(), 0u);
    }
}

TEST_F(TapToPlace, ATapOnASecondPotatoPutsTheFirstDownAndLiftsTheSecond) {
    start(false);
    tap(at("p3"));
    ASSERT_TRUE(lifted("p3"));
    const Vec2 second = at("p5");
    tap(second);
    EXPECT_FALSE(lifted("p3"));
    EXPECT_TRUE(lifted("p5"));
    EXPECT_TRUE(arrowShows());
    tap(Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 1);
    EXPECT_NE(object("p3").get<DragHandle>(), nullptr);
    EXPECT_EQ(object("p5").get<DragHandle>(), nullptr);
}

TEST_F(TapToPlace, TwoFastTapsBetweenTwoFramesLiftAndPutDown) {
    start(false);
    const Vec2 home = at("p3");
    auto& pointer = h->engine().pointer();
    pointer.fingerDown(screenOf(home));
    pointer.fingerUp();
    pointer.fingerDown(screenOf(home));
    pointer.fingerUp();
    h->runFrames(4);
    EXPECT_FALSE(lifted("p3"));
    EXPECT_FALSE(arrowShows());
    EXPECT_EQ(h->eventsOf("press").size(), 2u);
    EXPECT_EQ(h->eventsOf("release").size(), 2u);
}

TEST_F(TapToPlace, DraggingStillWorksAndALiftedPotatoCanBeDraggedOn) {
    start(false);
    drag(at("p3"), Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 1);
    tap(at("p5"));
    ASSERT_TRUE(lifted("p5"));
    drag(at("p5"), Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 2);
}

TEST_F(TapToPlace, WithOneTapADragLiftsThePotatoAndNeverMovesIt) {
    start(true);
    const Vec2 home = at("p3");
    drag(home, Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 0);
    EXPECT_TRUE(lifted("p3"));
    EXPECT_NEAR(at("p3").x, home.x, kBeltFrame);
    EXPECT_NEAR(at("p3").y, home.y, kNear);
    tap(Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 1);
}

TEST_F(TapToPlace, AGoodPotatoTappedIntoTheBucketIsRefusedAsADropThereWouldBe) {
    start(false);
    tap(at("p2"));  // a good potato: tagged for no zone
    ASSERT_TRUE(lifted("p2"));
    tap(Vec2(object("BaltiCollider").position()));
    EXPECT_EQ(bucketTakes(), 0);
    EXPECT_FALSE(lifted("p2"));
    EXPECT_NE(object("p2").get<DragHandle>(), nullptr);
}

TEST_F(TapToPlace, ASceneLoadWhileLiftedForgetsTheWait) {
    start(false);
    tap(at("p3"));
    ASSERT_TRUE(lifted("p3"));
    ASSERT_TRUE(h->load(kStage4));
    h->runSeconds(kBeltRunning);
    tap(Vec2(-3.0f, -2.0f));
    tap(at("p3"));
    EXPECT_TRUE(lifted("p3"));
    EXPECT_EQ(h->engine().errorCount(), 0u);
}

}  // namespace
}  // namespace spud
