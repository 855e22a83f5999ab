// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "platform/data/fields.h"
#include "platform/render/text.h"
#include "support/finger.h"
#include "support/harness.h"
#include "support/pointer_probe.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;
using testing::makeBox;
using testing::newRecord;
using testing::PointerProbe;
using Strings = std::vector<std::string>;

// The fixture scene 0 gives the camera (half-height 3 at the origin, 1280x720: 120 px a unit).
class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h.load(0)); }

    // The conversion depends on the loaded camera: at 120 px a unit, the world point (-2, 0) lies
    // 240 px to the side of the screen's centre.
    Vec2 screenOf(Vec2 world) { return testing::Finger(h.engine()).screenOf(world); }
    PointerInput& pointer() { return h.engine().pointer(); }
    // Objects made here share the fixture's one record, so the order of calls across several of
    // them can be read from a single list.
    GameObject& handler(const std::string& name, Vec2 at, int order = 0) {
        GameObject& o = makeBox(h.scene(), name, at);
        o.add<SpriteRenderer>().setSortingOrder(order);
        o.add<PointerProbe>(record);
        return o;
    }
    void press(Vec2 world) { pointer().fingerDown(screenOf(world)); }

    Harness h{testing::fixtureDir(), 1, testing::TestController::registerIn};
    PointerProbe::Record record = newRecord();
};

// The press at (-1.8, 0.1) is midway between the centres (-2, 0) and (-1.6, 0.2), so both boxes
// lie under the finger and only the sorting order, or the order of creation on a tie, can decide.
TEST_F(PointerTest, PressGoesToTheFrontMostHandlerUnderTheFinger) {
    struct Case {
        const char* what;
        int orderA, orderB;
        bool textOnB;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order wins", 5, 2, false, "a"},
        {"higher sorting order wins, later object", 2, 5, false, "b"},
        {"equal orders: the later object is drawn on top", 4, 4, false, "b"},
        {"a text's order counts where there is no sprite", 4, 9, true, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an engine of its own: boxes left from an earlier case would still lie
        // under the finger.
        Harness local{testing::fixtureDir(), 1, testing::TestController::registerIn};
        ASSERT_TRUE(local.load(0));
        auto rec = newRecord();
        GameObject& a = makeBox(local.scene(), "a", {-2, 0});
        a.add<SpriteRenderer>().setSortingOrder(c.orderA);
        a.add<PointerProbe>(rec);
        GameObject& b = makeBox(local.scene(), "b", {-1.6f, 0.2f});
        if (c.textOnB) {
            // Text has no setter for its order; read it from fields as a scene file would.
            nlohmann::json section = {{"text", "hi"}, {"order", c.orderB}};
            FieldReader fields(section, "test");
            b.add<Text>().configure(fields);
        } else {
            b.add<SpriteRenderer>().setSortingOrder(c.orderB);
        }
        b.add<PointerProbe>(rec);
        local.engine().pointer().fingerDown(
            testing::Finger(local.engine()).screenOf({-1.8f, 0.1f}));
        local.runFrames(1);
        EXPECT_EQ(*rec, Strings{std::string("press ") + c.expected});
        ASSERT_EQ(local.eventsOf("press").size(), 1u);
        EXPECT_EQ(local.eventsOf("press")[0]["object"], c.expected);
    }
}

// The zone's order of 50 beats the item's 1, so the item would lose the press if zones were ranked
// with the other handlers.
TEST_F(PointerTest, AZoneInFrontDoesNotTakeThePress) {
    handler("item", {-2, 0}, 1);
    GameObject& zone = makeBox(h.scene(), "zone", {-2, 0}, {3, 3});
    zone.add<SpriteRenderer>().setSortingOrder(50);
    zone.add<PointerProbe>(record, PointerProbe::Role::Zone);
    press({-2, 0});
    h.runFrames(1);
    EXPECT_EQ(record->front(), "press item");

    // Where only the zone lies under the finger, nothing is pressed.
    pointer().fingerUp();
    // This frame delivers the release, so its entry is in the record before the clear and not
    // after it.
    h.runFrames(1);
    record->clear();
    // This point is 1.2 from the shared centre on both axes, which the 3 x 3 zone still covers but
    // the item's own box does not.
    press({-0.8f, 1.2f});
    h.runFrames(1);
    EXPECT_TRUE(std::none_of(record->begin(), record->end(),
                             [](auto& s) { return s.starts_with("press"); }));
    const auto presses = h.eventsOf("press");
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_TRUE(presses[1]["object"].is_null());
    EXPECT_NEAR(presses[1]["x"].get<double>(), -0.8, 1e-4);
    EXPECT_NEAR(presses[1]["y"].get<double>(), 1.2, 1e-4);
}

TEST_F(PointerTest, DisabledOrInactiveHandlersAndCollidersTakeNoPress) {
    GameObject& o = handler("item", {-2, 0});
    o.get<BoxCollider>()->setEnabled(false);
    press({-2, 0});
    h.runFrames(1);
    pointer().fingerUp();
    h.runFrames(1);
    // The collider comes back on before the object is switched off, so the second press tests
    // inactivity alone. The third press, with both on again, shows that the aim was right all
    // along.
    o.get<BoxCollider>()->setEnabled(true);
    o.setActive(false);
    press({-2, 0});
    h.runFrames(1);
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_TRUE(record->empty());
    o.setActive(true);
    press({-2, 0});
    h.runFrames(1);
    EXPECT_EQ(*record, Strings{"press item"});
}

// Four frames give one press and three drag steps. Of the two frames after the finger lifts, the
// first delivers the release and the second adds nothing, which makes five entries.
TEST_F(PointerTest, DragStepsRunEveryFrameAfterThePressWhileHeldEvenWithoutMovement) {
    handler("item", {-2, 0});
    press({-2, 0});
    h.runFrames(1);
    EXPECT_EQ(*record, Strings{"press item"}) << "no drag step in the press frame";
    h.runFrames(3);
    EXPECT_EQ(*record, (Strings{"press item", "drag item", "drag item", "drag item"}));
    pointer().fingerUp();
    h.runFrames(2);
    EXPECT_EQ(record->back(), "release item") << "no drag step in the release frame";
    EXPECT_EQ(record->size(), 5u);
}

// The finger ends over the other handler, which hears nothing. The release event names the pressed
// item but carries the finger's own point.
TEST_F(PointerTest, ReleaseGoesToThePressedObjectWhereverTheFingerIs) {
    handler("item", {-2, 0});
    handler("other", {3, -2});
    press({-2, 0});
    h.runFrames(1);
    pointer().fingerMove(screenOf({3, -2}));
    h.runFrames(1);
    EXPECT_EQ(pointer().screenPosition(), screenOf({3, -2}));
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"press item", "drag item", "release item"}));
    const auto releases = h.eventsOf("release");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0]["object"], "item");
    EXPECT_NEAR(releases[0]["x"].get<double>(), 3.0, 1e-4);
    EXPECT_NEAR(releases[0]["y"].get<double>(), -2.0, 1e-4);
    EXPECT_EQ(pointer().pressedObject(), nullptr);
}

// Frames one and two give the press and a plain drag step. Frame three gives the step that causes
// the loss, and frames four and five add nothing although the finger is still down. The single
// release event then names no object.
TEST_F(PointerTest, LosingTheHandlerMidGestureEndsItAtTheEndOfTheFrame) {
    using Loss = std::function<void(PointerProbe&)>;
    const std::pair<const char*, Loss> losses[] = {
        {"handler removes itself", [](PointerProbe& p) { p.gameObject().remove(p); }},
        {"collider removed",
         [](PointerProbe& p) { p.gameObject().remove(*p.gameObject().get<BoxCollider>()); }},
        {"collider disabled",
         [](PointerProbe& p) { p.gameObject().get<BoxCollider>()->setEnabled(false); }},
        {"handler disabled", [](PointerProbe& p) { p.setEnabled(false); }},
        {"object deactivated", [](PointerProbe& p) { p.gameObject().setActive(false); }},
        {"object destroyed", [](PointerProbe& p) { p.gameObject().destroy(); }},
    };
    for (const auto& [what, loss] : losses) {
        SCOPED_TRACE(what);
        Harness local{testing::fixtureDir(), 1, testing::TestController::registerIn};
        ASSERT_TRUE(local.load(0));
        auto rec = newRecord();
        GameObject& o = makeBox(local.scene(), "item", {-2, 0});
        auto& probe = o.add<PointerProbe>(rec);
        PointerInput& input = local.engine().pointer();
        input.fingerDown(testing::Finger(local.engine()).screenOf({-2, 0}));
        local.runFrames(2);
        ASSERT_EQ(*rec, (Strings{"press item", "drag item"}));
        // Set only after the first drag step has run. From the next frame on the probe may be
        // removed or destroyed, so the reference must not be used after this.
        probe.duringDrag = loss;
        local.runFrames(3);
        input.fingerUp();
        local.runFrames(2);
        EXPECT_EQ(*rec, (Strings{"press item", "drag item", "drag item"}))
            << "the asking drag step runs to its end, then nothing more";
        EXPECT_EQ(input.pressedObject(), nullptr);
        ASSERT_EQ(local.eventsOf("release").size(), 1u);
        EXPECT_TRUE(local.eventsOf("release")[0]["object"].is_null());
    }
}

// The new handler sits on the very object that was pressed, yet that is not enough: a handler has
// to be there at the press to get the drag steps and the release.
TEST_F(PointerTest, AHandlerAddedMidGestureWaitsForTheNextPress) {
    GameObject& o = handler("item", {-2, 0});
    auto& first = *o.get<PointerProbe>();
    auto second = testing::newRecord();
    // In its first drag step the handle hands over to another: removed, a new one added.
    first.duringDrag = [&](PointerProbe& p) {
        // p is read again on the next line, so this relies on a removed component living on until
        // its drag step has returned.
        p.gameObject().remove(p);
        p.gameObject().add<PointerProbe>(second);
    };
    press({-2, 0});
    h.runFrames(4);
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"press item", "drag item"}));
    EXPECT_TRUE(second->empty()) << "the new handler took no part in the old gesture";
    EXPECT_TRUE(h.eventsOf("release").at(0)["object"].is_null());
    press({-2, 0});
    h.runFrames(2);
    EXPECT_EQ(*second, (Strings{"press item", "drag item"}));
}

// Both handlers get the press. In frame two each gets a drag step, and the first removes itself in
// its own; frame three and the release then reach the other alone.
TEST_F(PointerTest, OneOfTwoHandlersGoingKeepsTheGestureForTheOther) {
    GameObject& o = handler("item", {-2, 0});
    auto& first = *o.get<PointerProbe>();
    auto other = testing::newRecord();
    o.add<PointerProbe>(other);
    first.duringDrag = [](PointerProbe& p) { p.gameObject().remove(p); };
    press({-2, 0});
    h.runFrames(3);
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"press item", "drag item"}));
    EXPECT_EQ(*other, (Strings{"press item", "drag item", "drag item", "release item"}));
}

// The number passed with each call tells the fingers apart. The down, move and up of finger 2
// leave finger 1's position and gesture as they were, so frames two and three are plain drag steps
// for a.
TEST_F(PointerTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    handler("a", {-2, 0});
    handler("b", {2, 0});
    pointer().fingerDown(screenOf({-2, 0}), 1);
    h.runFrames(1);
    pointer().fingerDown(screenOf({2, 0}), 2);
    pointer().fingerMove(screenOf({2.2f, 0}), 2);
    h.runFrames(1);
    EXPECT_EQ(pointer().screenPosition(), screenOf({-2, 0}));
    pointer().fingerUp(2);
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"press a", "drag a", "drag a"}));
    pointer().fingerUp(1);
    h.runFrames(1);
    EXPECT_EQ(record->back(), "release a");
    // Now the other finger may press.
    pointer().fingerDown(screenOf({2, 0}), 2);
    h.runFrames(1);
    EXPECT_EQ(record->back(), "press b");
    EXPECT_EQ(h.eventsOf("press").size(), 2u);
}

// Both calls come before a single frame runs. The release is held back for a frame, so the press
// is seen on its own and the finger still counts as down in between.
TEST_F(PointerTest, ATapBetweenTwoFramesPressesInOneAndReleasesInTheNext) {
    handler("item", {-2, 0});
    press({-2, 0});
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_EQ(*record, Strings{"press item"});
    EXPECT_TRUE(pointer().fingerIsDown());
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"press item", "release item"}));
    EXPECT_FALSE(pointer().fingerIsDown());
}

// A flick: the last move and the lift between the same two frames. The drag step to the point
// of the lift comes first, so the trigger phase sees the object there, and the release follows
// in the next frame; the same when the finger went down, moved and lifted all at once.
TEST_F(PointerTest, AMoveAndALiftBetweenTwoFramesDragThereInOneAndReleaseInTheNext) {
    GameObject& item = handler("item", {-2, 0});
    std::vector<Vec2> dragPoints;
    item.get<PointerProbe>()->duringDrag = [&](PointerProbe&) {
        dragPoints.push_back(pointer().screenPosition());
    };
    press({-2, 0});
    h.runFrames(2);
    pointer().fingerMove(screenOf({1, 0}));
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"press item", "drag item", "drag item"}));
    EXPECT_EQ(dragPoints.back(), screenOf({1, 0}));
    EXPECT_TRUE(pointer().fingerIsDown());
    h.runFrames(1);
    EXPECT_EQ(record->back(), "release item");
    EXPECT_EQ(record->size(), 4u);

    record->clear();
    press({-2, 0});
    pointer().fingerMove(screenOf({1, 0}));
    pointer().fingerUp();
    h.runFrames(3);
    EXPECT_EQ(*record, (Strings{"press item", "drag item", "release item"}));
    EXPECT_EQ(dragPoints.back(), screenOf({1, 0}));
    // Without a gesture (nothing took the press) the lift is not held back.
    record->clear();
    press({4, 2});
    h.runFrames(1);
    pointer().fingerMove(screenOf({1, 0}));
    pointer().fingerUp();
    h.runFrames(1);
    EXPECT_FALSE(pointer().fingerIsDown());
    EXPECT_TRUE(record->empty());
}

TEST_F(PointerTest, TheBackKeyCountsInTheFrameAfterItsRelease) {
    struct BackWatcher : Component {
        std::string_view className() const override { return "BackWatcher"; }
        // Sampled once a frame, so the list shows how long the flag lasts: the key is released
        // after frame one, and only frame two sees true.
        void update() override { seen.push_back(engine().pointer().backReleasedThisFrame()); }
        std::vector<bool> seen;
    };
    auto& watcher = h.scene().create("watcher").add<BackWatcher>();
    h.runFrames(1);
    pointer().backKeyReleased();
    h.runFrames(2);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(h.eventsOf("back").size(), 1u);
}

}  // namespace
}  // namespace spud
