// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/kit_fixture.h"
#include "platform/collision/collider.h"
#include "stages/stage1/handles.h"
#include "stages/stage2/handles.h"
#include "stages/stage4/handles.h"
#include "stages/stage5/handles.h"
#include "stages/stage7/handles.h"
#include "stages/stage8/handles.h"

namespace spud {
namespace {

using testing::Gesture;
using testing::Harness;
using testing::KitStageController;
using testing::object;
using testing::sprite;

constexpr int kKitScene = 20;

Vec2 xy(Vec3 v) {
    return Vec2(v.x, v.y);
}

// One row of the handles' table, checked by a press and a release where the object stands.
struct Row {
    // The table uses designated initializers, which must follow the declaration order, so moving a
    // field here means reordering the rows too.
    std::string label{};
    std::function<void(GameObject&)> addHandle{};
    std::string object{};
    // Runs after the scene is loaded and before the handle is added, so the state it sets is in
    // place when the handle first runs.
    std::function<void()> before = [] {};
    int raisedTo = 100;
    std::string numberedArrow{};  // hidden on press, shown on release
    Vec2 arrowAt{0.0f};
    // The number that the press writes to GameManager, or -1 when the press must leave the old
    // value alone. The same goes for boriNum.
    int dragNum = -1;
    int boriNum = -1;
    std::map<std::string, int> ordersWhileHeld{};  // other sprites raised with it
    std::map<std::string, int> ordersAfter{};
};

// Hides the component type behind a plain function, so that rows for different handle classes fit
// in one vector.
template <class T>
std::function<void(GameObject&)> handle() {
    return [](GameObject& o) { o.add<T>(); };
}

std::vector<Row> rows() {
    // The hooks run after this function has returned. That works because gm is a reference to the
    // object that Instance() returns, not a local copy. The table is also built once, before the
    // per-row resets, so the hooks rely on Instance() still giving that same object.
    auto& gm = GameManager::Instance();
    auto hole2 = [&] { gm.ColliderCount = 2; };
    // Some classes appear twice to show what their result depends on. s2_Drag1 sets DragNum to 5
    // on plant5 but leaves it alone on plant2, s4_Drag1 does so for p3 but not for p4, and
    // s7_Drag1 points the arrow at a different place depending on p1. For a sack the orders form
    // layers: bori1 is held at 100, between borif1 at 99 and plant5 at 101.
    return {
        {.label = "shovel",
         .addHandle = handle<s1_Drag1>(),
         .object = "showel",
         .before = hole2,
         .numberedArrow = "Arrow1",
         .arrowAt = {-5.0f, -2.3f}},
        {.label = "watering can",
         .addHandle = handle<s1_Drag2>(),
         .object = "water",
         .before = hole2,
         .numberedArrow = "Arrow2",
         .arrowAt = {-5.0f, -2.3f}},
        {.label = "left plant",
         .addHandle = handle<s2_Drag1>(),
         .object = "plant5",
         .arrowAt = {-4.0f, 2.0f},
         .dragNum = 5},
        {.label = "left handle, other plant",
         .addHandle = handle<s2_Drag1>(),
         .object = "plant2",
         .arrowAt = {-4.0f, 2.0f}},
        {.label = "right plant",
         .addHandle = handle<s2_Drag2>(),
         .object = "plant2",
         .arrowAt = {-2.0f, 2.0f},
         .dragNum = 2},
        {.label = "left sack",
         .addHandle = handle<s2_Drag3>(),
         .object = "bori1",
         .numberedArrow = "Arrow1",
         .arrowAt = {4.0f, 3.3f},
         .boriNum = 1,
         .ordersWhileHeld = {{"borif1", 99}, {"plant5", 101}, {"borif2", 65}, {"plant2", 13}},
         .ordersAfter = {{"borif1", 65}, {"plant5", 62}, {"plant2", 13}}},
        {.label = "right sack",
         .addHandle = handle<s2_Drag3>(),
         .object = "bori2",
         .numberedArrow = "Arrow2",
         .arrowAt = {4.0f, 3.3f},
         .boriNum = 2,
         .ordersWhileHeld = {{"borif2", 99}, {"plant2", 101}, {"borif1", 65}, {"plant5", 12}},
         .ordersAfter = {{"borif2", 65}, {"plant2", 62}, {"plant5", 12}}},
        {.label = "damaged potato",
         .addHandle = handle<s4_Drag1>(),
         .object = "p3",
         .raisedTo = 200,
         .arrowAt = {5.0f, -1.3f},
         .dragNum = 3},
        {.label = "sound potato",
         .addHandle = handle<s4_Drag1>(),
         .object = "p4",
         .raisedTo = 200,
         .arrowAt = {5.0f, -1.3f}},
        {.label = "peeler",
         .addHandle = handle<s5_Drag1>(),
         .object = "cutter",
         .numberedArrow = "Arrow1",
         .arrowAt = {-3.0f, 0.85f}},
        {.label = "peeled potato",
         .addHandle = handle<s5_Drag2>(),
         .object = "p4",
         .numberedArrow = "Arrow5",
         .arrowAt = {2.3f, -0.4f}},
        {.label = "colander to the fryer",
         .addHandle = handle<s7_Drag1>(),
         .object = "colander",
         .before = [&] { gm.p1 = false; },
         .numberedArrow = "Arrow1",
         .arrowAt = {-5.87f, 0.3678f}},
        {.label = "colander to pour",
         .addHandle = handle<s7_Drag1>(),
         .object = "colander",
         .before = [&] { gm.p1 = true; },
         .numberedArrow = "Arrow1",
         .arrowAt = {-0.165f, 0.6876f}},
        {.label = "carton",
         .addHandle = handle<s8_Drag1>(),
         .object = "close2",
         .numberedArrow = "Arrow4",
         .arrowAt = {2.95f, 0.55f}},
    };
}

TEST(StageHandleRows, EachClassRaisesClicksAndPointsTheArrowAsItsRowSays) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.label);
        testing::resetGameManager();
        // 77 is a marker that no row expects to be written, so a press that should not touch these
        // numbers is told apart from one that writes any other value.
        GameManager::Instance().DragNum = 77;
        GameManager::Instance().BoriNum = 77;
        Harness h{testing::fixtureDir(), 1, KitStageController::registerIn};
        ASSERT_TRUE(h.load(kKitScene));
        row.before();
        GameObject& target = object(h, row.object);
        // Home and the starting order are read before the handle is added, so they are the scene's
        // own values and not something the handle has already changed.
        const Vec3 home = target.position();
        const int startOrder = sprite(h, row.object).sortingOrder();
        row.addHandle(target);
        h.runFrames(1);

        Gesture finger(h);
        finger.press(target, xy(home));
        EXPECT_EQ(sprite(h, row.object).sortingOrder(), row.raisedTo);
        // Exactly one sound, so a press that clicked twice would fail even though the name is
        // right.
        EXPECT_EQ(h.eventsOf("sound").size(), 1u);
        EXPECT_EQ(h.eventsOf("sound")[0]["name"], "click");
        const Vec3 arrow = object(h, "Arrow").position();
        EXPECT_NEAR(arrow.x, row.arrowAt.x, 1e-5f);
        EXPECT_NEAR(arrow.y, row.arrowAt.y, 1e-5f);
        EXPECT_EQ(arrow.z, 0.0f);
        EXPECT_EQ(sprite(h, "Arrow").alpha(), 1.0f);
        // Checking the whole group, not just the row's own arrow, shows that a press hides no
        // other one. With an empty numberedArrow they must all stay visible.
        for (const char* numbered : {"Arrow1", "Arrow2", "Arrow4", "Arrow5"})
            EXPECT_EQ(sprite(h, numbered).alpha(), numbered == row.numberedArrow ? 0.0f : 1.0f)
                << numbered;
        // For a row with dragNum -1, such as the shovel, the marker 77 must still be there; for
        // plant5 the value must have become 5.
        EXPECT_EQ(GameManager::Instance().DragNum, row.dragNum == -1 ? 77 : row.dragNum);
        EXPECT_EQ(GameManager::Instance().BoriNum, row.boriNum == -1 ? 77 : row.boriNum);
        for (const auto& [name, order] : row.ordersWhileHeld)
            EXPECT_EQ(sprite(h, name).sortingOrder(), order) << name;

        // The point (-1, 1) lies left of both drop rectangles, which start at x = 1.68 for the
        // potato and x = 1.73 for the carton. Those handles therefore go home on release like the
        // others.
        finger.dragTo(Vec2(-1.0f, 1.0f));
        finger.release();
        EXPECT_EQ(target.position(), home);
        EXPECT_EQ(sprite(h, row.object).sortingOrder(), startOrder);
        EXPECT_EQ(sprite(h, "Arrow").alpha(), 0.0f);
        for (const char* numbered : {"Arrow1", "Arrow2", "Arrow4", "Arrow5"})
            EXPECT_EQ(sprite(h, numbered).alpha(), 1.0f) << numbered;
        // These orders need not be the ones from before the press, so the table lists them
        // separately: plant5 goes from 101 while the left sack is held to 62 afterwards.
        for (const auto& [name, order] : row.ordersAfter)
            EXPECT_EQ(sprite(h, name).sortingOrder(), order) << name;
        EXPECT_TRUE(h.eventsOf("error").empty());
    }
}

// Drop rectangles of the two handles that place their object themselves.
class Placement : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::resetGameManager();
        ASSERT_TRUE(h.load(kKitScene));
        // The drops below expect a stage step such as CloseInTruck in the log, so the controller
        // is in the scene before a handle is added.
        h.scene().create("scene5").add<KitStageController>();
        h.runFrames(1);
    }
    // Must stay declared before finger, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    Harness h{testing::fixtureDir(), 1, KitStageController::registerIn};
    Gesture finger{h};
};

TEST_F(Placement, ACartonDroppedOnTheTruckIsPlacedAndLetGo) {
    GameObject& carton = object(h, "close2");
    carton.add<s8_Drag1>();
    h.runFrames(1);
    finger.press(carton, xy(carton.position()));
    // x = 1 is left of the rectangle's edge at 1.73, so the object is only dragged. The next
    // point, x = 3, is inside, and the placement happens there while the finger is still down.
    finger.dragTo(Vec2(1.0f, 0.0f));
    EXPECT_TRUE(h.logLines().empty()) << "outside the rectangle";
    finger.dragTo(Vec2(3.0f, 0.0f));

    // The order matters: the handle's own line comes before the one of the stage step.
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"Close 2 debug", "CloseInTruck"}));
    // The object takes a fixed local position, not the finger's (3, 0), and its order becomes 11
    // instead of the 100 it had while held.
    EXPECT_EQ(carton.localPosition(), Vec3(1.1373f, -0.136f, 0.0f));
    EXPECT_EQ(sprite(h, "close2").sortingOrder(), 11);
    EXPECT_EQ(carton.get<s8_Drag1>(), nullptr);
    EXPECT_EQ(carton.get<BoxCollider>(), nullptr);
    EXPECT_EQ(testing::attachedCount<s8_Drag1>(carton), 0u) << "gone at the end of the frame";
    EXPECT_EQ(h.firstEvent("particles", "name", "Hit4")["action"], "play");
    EXPECT_EQ(h.firstEvent("sound", "name", "niceworksound")["action"], "play");
    EXPECT_EQ(h.firstEvent("step", "name", "CloseInTruck")["via"], "direct");
    EXPECT_EQ(sprite(h, "Arrow").alpha(), 0.0f);
    // An ordinary release would show Arrow4 again, as the carton's row in the table demands. After
    // a placement it has to stay hidden.
    EXPECT_EQ(sprite(h, "Arrow4").alpha(), 0.0f);

    // The rest of the gesture is ignored: no drag, no return home, no arrows shown.
    finger.dragTo(Vec2(-2.0f, -2.0f));
    finger.release();
    EXPECT_EQ(carton.localPosition(), Vec3(1.1373f, -0.136f, 0.0f));
    EXPECT_EQ(sprite(h, "Arrow4").alpha(), 0.0f);
    EXPECT_EQ(h.logLines().size(), 2u);
}

TEST_F(Placement, ThePausedTweensOfAPlacedObjectStayPausedAndLaterOnesRun) {
    GameObject& carton = object(h, "close2");
    carton.add<s8_Drag1>();
    h.runFrames(1);
    h.engine().tweens().request(carton, TweenRequest::scale().to(2.0f).time(1.0f));
    h.runFrames(30);
    // Read just before the press and compared exactly later, so the press must stop the scaling
    // before it takes another step.
    const float halfway = carton.localScale().x;
    finger.press(carton, xy(carton.position()));
    finger.dragTo(Vec2(3.0f, 0.0f));
    ASSERT_EQ(h.logLines().front(), "Close 2 debug");
    finger.release();
    // Long enough for the one-second scale to finish had the release or the placement resumed it.
    h.runSeconds(1.0);
    EXPECT_EQ(carton.localScale().x, halfway);
    EXPECT_EQ(carton.localPosition(), Vec3(1.1373f, -0.136f, 0.0f));

    // A tween requested after the placement must run normally, so the pause may cover only those
    // that existed at the press. The 0.6 seconds leave some margin over its 0.5.
    h.engine().tweens().request(carton, TweenRequest::move().to(0.0f, 0.0f).time(0.5f));
    h.runSeconds(0.6);
    EXPECT_NEAR(carton.position().x, 0.0f, 1e-4f);
}

// Unlike the carton, the potato adds no particles and no second sound when it is placed; the log
// line and the stage step are the same kind of pair.
TEST_F(Placement, APeeledPotatoDroppedOnTheSlicerCallsItsStageQuietly) {
    GameObject& potato = object(h, "p4");
    potato.add<s5_Drag2>();
    h.runFrames(1);
    finger.press(potato, xy(potato.position()));
    finger.dragTo(Vec2(2.3f, -1.0f));
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"Potato 4 debug", "PotatoMovingDiagonal"}));
    EXPECT_EQ(potato.localPosition(), Vec3(2.124f, -1.6732f, 0.0f));
    EXPECT_EQ(sprite(h, "Arrow5").alpha(), 0.0f);
    EXPECT_TRUE(h.eventsOf("particles").empty());
    EXPECT_EQ(h.eventsOf("sound").size(), 1u) << "only the click of the press";
    EXPECT_EQ(potato.get<BoxCollider>(), nullptr);
}

// What counts is where the child puts the finger, not which part of the object it holds: with
// the finger inside the rectangle the object is placed though its own position is not, in a
// drag step or, when the finger moved there and lifted between two frames, at the release.
TEST_F(Placement, TheFingerInsideTheRectanglePlacesTheObjectWhereverItWasHeld) {
    struct Case {
        std::string object;
        Vec2 grip;    // from the object's position to the finger
        Vec2 finger;  // inside the rectangle; finger minus grip (the object) is outside
        bool liftInTheSameFrame;
        std::string line;
    };
    // The object sits at finger minus grip. For the carton that is 1.9 - 0.25 = 1.65, left of the
    // edge at 1.73; for the potato -0.5 + 0.25 = -0.25, above the edge at -0.35. Only the finger
    // is inside in either case.
    const Case cases[] = {
        {"close2", {0.25f, 0.0f}, {1.9f, 0.0f}, false, "Close 2 debug"},
        {"close2", {0.25f, 0.0f}, {1.9f, 0.0f}, true, "Close 2 debug"},
        {"p4", {0.0f, -0.25f}, {2.3f, -0.5f}, false, "Potato 4 debug"},
        {"p4", {0.0f, -0.25f}, {2.3f, -0.5f}, true, "Potato 4 debug"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object + (c.liftInTheSameFrame ? ", lifted at once" : ", still held"));
        // This local harness, like the local finger below, hides the fixture's member, so each
        // case starts in a freshly loaded scene where nothing has been placed.
        Harness h{testing::fixtureDir(), 1, KitStageController::registerIn};
        ASSERT_TRUE(h.load(kKitScene));
        h.scene().create("scene5").add<KitStageController>();
        GameObject& target = object(h, c.object);
        if (c.object == "p4")
            target.add<s5_Drag2>();
        else
            target.add<s8_Drag1>();
        h.runFrames(1);
        Gesture finger(h);
        finger.press(target, xy(target.position()) + c.grip);
        if (c.liftInTheSameFrame) {
            // Moves the pointer directly, in screen coordinates, without running a frame before
            // the release. No drag step sees the new point, so only the release can place the
            // object.
            h.engine().pointer().fingerMove(Vec2(h.engine().worldToScreen(Vec3(c.finger, 0.0f))));
            finger.release();
        } else {
            finger.dragTo(c.finger);
        }
        ASSERT_FALSE(h.logLines().empty());
        EXPECT_EQ(h.logLines().front(), c.line);
        EXPECT_EQ(target.get<BoxCollider>(), nullptr);
    }
}

// Open rectangles: exactly on an edge does not place. Without a camera, screen and world
// points coincide, so the object lands exactly on the edge.
TEST(PlacementEdges, AnObjectExactlyOnAnEdgeIsNotPlaced) {
    struct Case {
        std::string object;
        Vec2 at;
        bool placed;
    };
    // Each refused row puts one coordinate on an edge and keeps the other well inside, so just
    // that edge decides. The accepted rows lie 0.01 inside two edges at once: (1.74, 2.29) against
    // 1.73 and 2.3, and (2.99, -1.91) against 3.0 and -1.92.
    const Case cases[] = {
        {"close2", {1.73f, 0.0f}, false},  {"close2", {4.56f, 0.0f}, false},
        {"close2", {3.0f, -1.93f}, false}, {"close2", {3.0f, 2.3f}, false},
        {"close2", {1.74f, 2.29f}, true},  {"p4", {1.68f, -1.0f}, false},
        {"p4", {3.0f, -1.0f}, false},      {"p4", {2.3f, -1.92f}, false},
        {"p4", {2.3f, -0.35f}, false},     {"p4", {2.99f, -1.91f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.object << " at " << c.at.x << ", " << c.at.y);
        Harness h{testing::fixtureDir(), 1, KitStageController::registerIn};
        ASSERT_TRUE(h.load(kKitScene));
        object(h, "Main Camera").destroy();
        h.scene().create("scene5").add<KitStageController>();
        GameObject& target = object(h, c.object);
        if (c.object == "p4")
            target.add<s5_Drag2>();
        else
            target.add<s8_Drag1>();
        h.runFrames(1);
        // With a camera still present, converting to pixels and back could shift a point slightly
        // off the edge and change the outcome.
        ASSERT_EQ(h.engine().camera(), nullptr);
        Gesture finger(h);
        // Pressing at the object's own position makes the grip zero, so finger and object reach
        // the same point.
        finger.press(target, xy(target.position()));
        finger.dragTo(c.at);
        // A placement logs two lines, the handle's and the stage step's.
        EXPECT_EQ(h.logLines().size(), c.placed ? 2u : 0u);
        if (!c.placed) {
            // The finger is still down, so a refused object stays exactly where it was dragged
            // instead of going home.
            EXPECT_EQ(target.position(), Vec3(c.at, 0.0f));
        }
    }
}

}  // namespace
}  // namespace spud
