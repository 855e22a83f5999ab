// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/drag_handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/arrow_effects.h"
#include "kit/kit_fixture.h"
#include "platform/collision/collider.h"
#include "stages/stage1/handles.h"
#include "stages/stage4/handles.h"
#include "stages/stage5/handles.h"

namespace spud {
namespace {

using testing::Gesture;
using testing::Harness;
using testing::KitStageController;
using testing::object;
using testing::sprite;

constexpr int kKitScene = 20;
constexpr float kNear = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

Vec2 xy(Vec3 v) {
    return Vec2(v.x, v.y);
}

class DragHandles : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::resetGameManager();
        ASSERT_TRUE(h.load(kKitScene));
        h.runFrames(1);
    }
    // Adds a handle as a stage step does; its start runs in the next frame.
    template <class T>
    T& addHandle(const std::string& name) {
        // The reference stays usable until the component is removed from its object, as TakesItems
        // does below.
        T& handle = object(h, name).add<T>();
        h.runFrames(1);
        return handle;
    }
    std::size_t soundsPlayed(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : h.eventsOf("sound"))
            if (e["name"] == name && e["action"] == "play") ++n;
        return n;
    }

    // Declared before the finger, which keeps a reference to it; members are built in this order
    // and destroyed in reverse.
    Harness h{testing::fixtureDir(), 1, KitStageController::registerIn};
    Gesture finger{h};
};

TEST_F(DragHandles, AnObjectFailingTheNameTestOnlyFollowsTheFinger) {
    GameObject& stone = object(h, "stone");
    addHandle<s1_Drag1>("stone");  // the shovel's handle on another object
    // downArrow() swaps the arrow's bob for a new component, so finding the same pointer later
    // shows that it did not run.
    const auto* bobBefore = object(h, "Arrow").get<DownArrowEffect>();
    // Hidden by hand, so that a visible cursor at the end must be the work of the release.
    h.engine().pointer().setCursorVisible(false);

    finger.press(stone, Vec2(-1.9f, 2.1f));  // grabbed 0.1 right of and above its centre
    finger.dragTo(Vec2(1.0f, -1.0f));
    // The grip offset of 0.1 is kept on both axes: 1.0 - 0.1 = 0.9 and -1.0 - 0.1 = -1.1.
    expectNear(stone.position(), Vec3(0.9f, -1.1f, 0.0f));
    finger.dragTo(Vec2(1.5f, -0.5f));
    finger.release();

    expectNear(stone.position(), Vec3(1.4f, -0.6f, 0.0f));
    EXPECT_EQ(sprite(h, "stone").sortingOrder(), 7);
    EXPECT_EQ(soundsPlayed("click"), 0u);
    EXPECT_EQ(object(h, "Arrow").get<DownArrowEffect>(), bobBefore);
    EXPECT_EQ(sprite(h, "Arrow1").alpha(), 1.0f);
    EXPECT_TRUE(object(h, "Arrow").get<LeftArrowEffect>()) << "no downArrow ran";
    EXPECT_TRUE(h.engine().pointer().cursorVisible()) << "release always shows the cursor";
}

TEST_F(DragHandles, ReleasedAwayFromAnyZoneTheObjectGoesHomeWithItsStartOrder) {
    // Set before the press, because the press is what places the arrow.
    GameManager::Instance().ColliderCount = 2;
    GameObject& showel = object(h, "showel");
    auto& handle = addHandle<s1_Drag1>("showel");
    EXPECT_EQ(handle.pos, Vec3(-4.0f, 2.0f, 0.5f));
    EXPECT_EQ(handle.sortOrder, 5);
    sprite(h, "showel").setSortingOrder(42);  // changed after start: not what it returns to

    // Grabbed 0.2 left of the centre, so a finger at x 0 holds the object at x 0.2.
    finger.press(showel, Vec2(-4.2f, 2.0f));
    EXPECT_EQ(sprite(h, "showel").sortingOrder(), 100);
    EXPECT_EQ(soundsPlayed("click"), 1u);
    EXPECT_EQ(sprite(h, "Arrow1").alpha(), 0.0f);
    EXPECT_EQ(sprite(h, "Arrow").alpha(), 1.0f);
    expectNear(object(h, "Arrow").position(), Vec3(-5.0f, -2.3f, 0.0f));  // over "dig2", 0.5 up

    finger.dragTo(Vec2(0.0f, 0.0f));
    expectNear(showel.position(), Vec3(0.2f, 0.0f, 0.0f));  // z is 0 while dragged
    finger.dragTo(Vec2(0.0f, 0.0f));                        // a still finger is a drag step too
    expectNear(showel.position(), Vec3(0.2f, 0.0f, 0.0f));
    finger.release();

    EXPECT_EQ(showel.position(), Vec3(-4.0f, 2.0f, 0.5f)) << "home, z included";
    EXPECT_EQ(sprite(h, "showel").sortingOrder(), 5);
    EXPECT_EQ(sprite(h, "Arrow").alpha(), 0.0f);
    EXPECT_EQ(sprite(h, "Arrow1").alpha(), 1.0f);
    EXPECT_EQ(soundsPlayed("click"), 1u);
}

TEST_F(DragHandles, TweensPausedWhileHeldResumeOnRelease) {
    GameObject& showel = object(h, "showel");
    addHandle<s1_Drag1>("showel");
    // Only y is given a target. It goes from 2 to 0 in 2 seconds, one unit a second, so 30 frames
    // bring it to 1.5.
    TweenRequest sink = TweenRequest::move().to(std::nullopt, 0.0f).time(2.0f);
    h.engine().tweens().request(showel, sink);
    h.runFrames(30);  // a quarter of the way down
    const float quarter = showel.position().y;
    ASSERT_NEAR(quarter, 1.5f, 0.05f);

    finger.press(showel, xy(showel.position()));
    finger.dragTo(Vec2(-4.0f, -2.0f));
    // Half a second of holding still, in which a running tween would have moved the object by
    // about 0.5.
    for (int i = 0; i < 30; ++i) finger.dragTo(Vec2(-4.0f, -2.0f));
    EXPECT_NEAR(showel.position().y, -2.0f, 1e-4f) << "held still: the paused tween does not pull";
    // The release frame also gives the resumed tween one step of 1/60, written below as 2/120. The
    // tween goes on from its own paused value, so y does not stay at the home value of 2.
    finger.release();
    // Home, then on from where the tween was paused.
    EXPECT_NEAR(showel.position().y, quarter - 2.0f / 120.0f, 0.01f);
    // The drag had set z to 0. The release restores it, and the tween has no target for z.
    EXPECT_EQ(showel.position().z, 0.5f);
    // About 1.5 seconds of the tween are left, so 2 seconds are enough to finish it.
    h.runSeconds(2.0);
    EXPECT_NEAR(showel.position().y, 0.0f, 1e-4f);
}

// A trigger zone taking the item as the stage zones do: collider off, untagged, handle gone.
class TakesItems : public Component {
  public:
    std::string_view className() const override { return "TakesItems"; }
    void onTriggerEnter(GameObject& item) override {
        // The tag is cleared below, so an item that has been taken fails this test if it enters a
        // zone again.
        if (item.tag() != "Item") return;
        if (auto* collider = item.get<BoxCollider>()) collider->setEnabled(false);
        item.setTag("Untagged");
        // Without its handle the item gets no more drag or release calls, which leaves it lying
        // where it was taken.
        if (auto* handle = item.get<DragHandle>()) item.remove(*handle);
        engine().log().line("taken " + item.name());
    }
};

TEST_F(DragHandles, AnItemTakenByAZoneGetsNoFurtherDragOrRelease) {
    object(h, "zone").add<TakesItems>();
    GameObject& showel = object(h, "showel");
    showel.setTag("Item");
    addHandle<s1_Drag1>("showel");
    finger.press(showel, xy(showel.position()));
    finger.dragTo(Vec2(3.0f, -1.0f));
    // The zone reacts within the same frame as the drag step that brings the item into it.
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"taken showel"});
    finger.dragTo(Vec2(0.0f, 0.0f));
    finger.release();
    expectNear(showel.position(), Vec3(3.0f, -1.0f, 0.0f));
    EXPECT_EQ(sprite(h, "showel").sortingOrder(), 100) << "no release reaction";
    EXPECT_EQ(sprite(h, "Arrow1").alpha(), 0.0f);
    EXPECT_EQ(sprite(h, "Arrow").alpha(), 1.0f);
}

TEST_F(DragHandles, ASecondPressTakesANewGripAndKeepsTheHome) {
    GameObject& stone = object(h, "stone");
    // Home is recorded here, at (-2, 2, 0), and neither the drop nor the second press may change
    // it.
    auto& handle = addHandle<s5_Drag1>("stone");  // no reactions: it stays where it is dropped
    finger.press(stone, Vec2(-2.0f, 2.0f));
    finger.dragTo(Vec2(0.0f, 0.0f));
    finger.release();
    expectNear(stone.position(), Vec3(0.0f, 0.0f, 0.0f));

    // The object now lies at the origin, so this grip is 0.3 right of and 0.2 below its centre.
    // The drag to (1, 1) then gives 1 - 0.3 = 0.7 and 1 + 0.2 = 1.2.
    finger.press(stone, Vec2(0.3f, -0.2f));
    finger.dragTo(Vec2(1.0f, 1.0f));
    expectNear(stone.position(), Vec3(0.7f, 1.2f, 0.0f));
    finger.release();
    EXPECT_EQ(handle.pos, Vec3(-2.0f, 2.0f, 0.0f));
}

TEST_F(DragHandles, TheConveyorPotatoReturnsToItsPlaceOnTheMovedBelt) {
    GameObject& belt = object(h, "belt");
    GameObject& potato = object(h, "p3");
    auto& handle = addHandle<s4_Drag1>("p3");
    EXPECT_EQ(handle.pos, Vec3(0.5f, 0.3f, 0.25f)) << "the local position";
    // Moves the parent after the handle has recorded its home. A home kept in world coordinates
    // would now be 1.5 and 0.5 off.
    belt.setPosition(belt.position() + Vec3(1.5f, 0.5f, 0.0f));

    finger.press(potato, xy(potato.position()));
    EXPECT_EQ(sprite(h, "p3").sortingOrder(), 200);
    EXPECT_EQ(GameManager::Instance().DragNum, 3);
    finger.dragTo(Vec2(4.0f, 1.0f));
    // It is the world z that becomes 0 during the drag, although the local home has z 0.25.
    EXPECT_NEAR(potato.position().z, 0.0f, kNear);
    finger.release();

    // Compared exactly, since the recorded local position is written back as it was. The world
    // position below goes through the parent's transform and gets a tolerance.
    EXPECT_EQ(potato.localPosition(), Vec3(0.5f, 0.3f, 0.25f));
    expectNear(potato.position(), Vec3(2.5f, -1.2f, 0.25f));
    EXPECT_EQ(sprite(h, "p3").sortingOrder(), 4);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{" Down Pos (0.50, 0.30, 0.25)",
                                                      " Up Pos (0.50, 0.30, 0.25)"}));
}

TEST_F(DragHandles, ListenersFireAtTheEndOfEachMomentInSubscriptionOrder) {
    GameObject& showel = object(h, "showel");
    auto& handle = addHandle<s1_Drag1>("showel");
    std::vector<std::string> heard;
    handle.subscribeActionDown([&] {
        // Reads the order inside the listener: 100 shows that the press reaction had already run.
        heard.push_back("down at order " + std::to_string(sprite(h, "showel").sortingOrder()));
    });
    handle.subscribeActionDown([&] { heard.push_back("down 2"); });
    // The returned value is kept because unsubscribing needs it later.
    const auto move = handle.subscribeActionMove([&] { heard.push_back("move"); });
    handle.subscribeActionUp([&] {
        // The exact home position, z included, shows that the object was put back before the
        // listener was called.
        heard.push_back(showel.position() == Vec3(-4.0f, 2.0f, 0.5f) ? "up at home" : "up away");
    });

    finger.press(showel, xy(showel.position()));
    finger.dragTo(Vec2(0.0f, 0.0f));
    finger.dragTo(Vec2(0.5f, 0.0f));
    finger.release();
    // Two drag steps give two moves; neither the press nor the release adds one.
    EXPECT_EQ(heard, (std::vector<std::string>{"down at order 100", "down 2", "move", "move",
                                               "up at home"}));

    heard.clear();
    // Removes the move listener alone; the others must still be called in the same order.
    handle.unsubscribeActionMove(move);
    finger.press(showel, xy(showel.position()));
    finger.dragTo(Vec2(0.0f, 0.0f));
    finger.release();
    EXPECT_EQ(heard, (std::vector<std::string>{"down at order 100", "down 2", "up at home"}));
}

TEST_F(DragHandles, PlainDragFollowsTheFingerWithNoReactions) {
    GameObject& cutter = object(h, "cutter");
    cutter.add<Drag>();
    h.runFrames(1);
    finger.press(cutter, Vec2(4.0f, 0.0f));
    finger.dragTo(Vec2(-1.0f, -1.0f));
    finger.release();
    // Gripped at its centre, so it ends exactly under the finger and does not go home on release.
    expectNear(cutter.position(), Vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(sprite(h, "cutter").sortingOrder(), 9);
    EXPECT_EQ(soundsPlayed("click"), 0u);
}

}  // namespace
}  // namespace spud
