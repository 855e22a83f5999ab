// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 8 played headless on its real scene file, with the child's finger driven through the
// pointer (or the self-playing child), and checked on the event trace and on where things land.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/monkey.h"
#include "autoplay/play_support.h"
#include "frame/sequence.h"
#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "stages/stage8/handles.h"
#include "stages/stage8/scene8.h"
#include "support/harness.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::operator+;
using testing::repeat;

using testing::Harness;

constexpr int kScene = sequence::stageScene(8);
constexpr int kFinale = sequence::kFinale;
constexpr float kNear = 1e-4f;
// The carton's place at the end of the belt, where the child picks it up.
const Vec2 kBeltEnd(0.35f, -1.6943f);
// Where "Arrow" bobs over the truck: inside the drop rectangle.
const Vec2 kOverTheTruck(2.95f, 0.55f);

struct Rect {
    float left, bottom, right, top;
    bool contains(const Rect& o) const {
        return o.left >= left && o.right <= right && o.bottom >= bottom && o.top <= top;
    }
};

struct Stage8 : testing::StageProbe {
    explicit Stage8(std::uint32_t seed = 1) : StageProbe(seed) { EXPECT_TRUE(h.load(kScene)); }

    bool buttonOn(const std::string& name) { return object(name).get<Button>()->enabled(); }
    bool belt(const std::string& name) { return object(name).get<Animator>()->playing(); }
    float cameraX() { return h.engine().camera()->gameObject().position().x; }
    // The world rectangle a sprite covers (the stage's sprites are neither turned nor scaled).
    Rect drawn(const std::string& name) {
        const Sprite& s = *spriteOf(object(name));
        const Vec2 low = Vec2(world(name)) - s.pivot() * s.size();
        return {low.x, low.y, low.x + s.size().x, low.y + s.size().y};
    }

    void waitFor(const std::string& step, int times = 1, double limit = 60.0) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, limit))
            << "step " << step << " did not run " << times << " times";
    }
    double timeOf(const std::string& step, int nth = 1) {
        int seen = 0;
        for (const auto& e : h.eventsOf("step"))
            if (e["name"] == step && ++seen == nth) return e["t"].get<double>();
        ADD_FAILURE() << "no step " << step << " #" << nth;
        return -1;
    }

    // The finger, in world points (turned into pixels through the camera where it is now).
    Vec2 screen(Vec2 at) { return Vec2(h.engine().worldToScreen(Vec3(at, 0.0f))); }
    void fingerDown(Vec2 at) { h.engine().pointer().fingerDown(screen(at)); }
    void fingerMove(Vec2 at) { h.engine().pointer().fingerMove(screen(at)); }
    void fingerUp() { h.engine().pointer().fingerUp(); }

    void tap(const std::string& name) {
        const Vec2 at = colliderCentre(name);
        fingerDown(at);
        h.runFrames(1);
        fingerUp();
        h.runFrames(1);
    }
    Vec2 colliderCentre(const std::string& name) {
        const auto c = object(name).get<BoxCollider>()->worldCorners();
        return (c[0] + c[2]) * 0.5f;
    }

    // Takes hold of the carton `grip` away from its position and moves the finger evenly, a
    // step a frame, through the points the carton's position is to pass (the finger keeps the
    // grip); lifts in the next frame unless told to keep holding.
    void drag(const std::string& name, Vec2 grip, const std::vector<Vec2>& through,
              bool lift = true, int framesPerLeg = 20) {
        Vec2 finger = Vec2(world(name)) + grip;
        fingerDown(finger);
        h.runFrames(1);
        for (const Vec2 goal : through) {
            const Vec2 from = finger;
            for (int i = 1; i <= framesPerLeg; ++i) {
                finger = from + (goal + grip - from) * (static_cast<float>(i) / framesPerLeg);
                fingerMove(finger);
                h.runFrames(1);
            }
        }
        if (!lift) return;
        fingerUp();
        h.runFrames(1);
    }

    // One carton by hand: the lever, the close button, then into the truck.
    void fill(int n) {
        waitFor("UpButtonTrue", n);
        tap("Up");
        waitFor("CloseButtonTrue", n);
    }
    void close(int n) {
        tap(buildName("close", n));
        waitFor("CloseDrag", n);
    }
    void load(int n) {
        drag(buildName("close", n), Vec2(0.0f), {kOverTheTruck});
        waitFor("Camera2", n);
    }
    void playCarton(int n) {
        fill(n);
        close(n);
        load(n);
    }
};

// Every object the steps and the carton handle name is there with what they use, and the scene
// is laid out so that the numbers of the steps land where the picture says.
TEST(Stage8, SceneHoldsEveryNamedObjectLaidOutForTheStepsTargets) {
    Stage8 s;
    EXPECT_TRUE(s.object("scene8").get<scene8>());
    for (const char* belt : {"belt", "belt2"}) EXPECT_TRUE(s.object(belt).get<Animator>()) << belt;
    EXPECT_EQ(s.object("Up").get<Button>()->step(), "UpBtn");
    EXPECT_TRUE(s.object("Down").get<Button>());
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (const char* sprite :
         {"Up", "Down", "truck", "Arrow", "Arrow2", "Arrow3", "Arrow4", "next"})
        EXPECT_TRUE(spriteOf(s.object(sprite))) << sprite;
    for (const char* sound : {"tasksound2", "tasksound", "niceworksound", "click", "nicesound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"Hit1", "Hit2", "Hit4", "Line1"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
    for (const char* tyre : {"tyre1", "tyre2", "tyre3"})
        EXPECT_EQ(s.object(tyre).parent(), &s.object("truck")) << tyre;
    ASSERT_TRUE(s.h.engine().camera());
    EXPECT_NEAR(s.cameraX(), -4.8f, kNear) << "the camera starts at the packing place";

    // The widest views the game shows, at the packing place and at the truck.
    const Camera& camera = *s.h.engine().camera();
    const ViewRect wide = camera.view(Viewport{2340, 1080});
    const ViewRect tall = camera.view(Viewport{2048, 1536});
    const Rect packingView{-4.8f + wide.left, tall.bottom, -4.8f + wide.right, tall.top};
    const Rect truckView{3.25f + wide.left, tall.bottom, 3.25f + wide.right, tall.top};

    const Vec3 settled(5.0f, -0.1362f, 0.0f);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("carton " + std::to_string(n));
        const std::string k = std::to_string(n);
        EXPECT_EQ(s.object("inner" + k).parent(), &s.object("open" + k));
        EXPECT_EQ(s.object("upper" + k).parent(), &s.object("open" + k));
        EXPECT_EQ(s.object("close" + k).get<Button>()->step(), "CloseBtn");
        EXPECT_TRUE(s.object("close" + k).get<BoxCollider>());
        EXPECT_TRUE(spriteOf(s.object("pack" + k)));
        // The open carton and its flaps wait outside every view.
        for (const std::string part : {"open", "inner", "upper"})
            EXPECT_LT(s.drawn(part + k).right, packingView.left) << part;
        // The closed carton waits, hidden, exactly where the open one stops.
        EXPECT_NEAR(s.world("close" + k).x, -6.719f, kNear);
        EXPECT_NEAR(s.world("close" + k).y, -1.6943f, kNear);
        EXPECT_EQ(s.alpha("close" + k), 0.0f);
        // Its parent makes the placement's local position the settling move's world target.
        const GameObject* parent = s.object("close" + k).parent();
        ASSERT_TRUE(parent);
        const Vec3 placed = parent->position() + Vec3(1.1373f, -0.136f, 0.0f);
        EXPECT_NEAR(placed.x, settled.x, kNear);
        EXPECT_NEAR(placed.y, settled.y, kNear);
        // Settled there, the carton is inside the truck's box, drawn behind it.
        s.object("close" + k).setPosition(settled);
        EXPECT_TRUE(s.drawn("truck").contains(s.drawn("close" + k)));
        EXPECT_LT(s.order("close" + k), s.order("truck"));
    }
    // "next" slides in from below the tallest view at the truck, where the tail shows it.
    EXPECT_LT(s.drawn("next").top, truckView.bottom);
    EXPECT_GT(6.75f - 0.7f, truckView.left);
}

TEST(Stage8, WholeStageRunsEveryStepInOrderAndNextLeadsToTheFinale) {
    Stage8 s;
    for (int n = 1; n <= 4; ++n) s.playCarton(n);
    s.waitFor("next1", 1, 30.0);
    s.h.runSeconds(1.5);  // the button lands
    s.tap("next");

    const std::vector<std::string> carton = {
        "OpenIn",       "UpButtonTrue", "UpBtn",        "PacketsMoves",    "PacketsMoves",
        "PacketsMoves", "PacketsMoves", "PacketsMoves", "CloseButtonTrue", "CloseBtn",
        "Camera1",      "CloseMove",    "CloseDrag",    "CloseInTruck",    "Camera2"};
    const auto expected =
        repeat(4, carton) + std::vector<std::string>{"TruckOut", "Step20", "next1", "play"};
    auto steps = s.h.stepNames();
    // The finale's own steps follow once it has loaded.
    steps.resize(std::min(steps.size(), expected.size()));
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(s.h.firstEvent("step", "name", "UpBtn")["via"], "button");
    EXPECT_EQ(s.h.firstEvent("step", "name", "CloseBtn")["via"], "button");
    EXPECT_EQ(s.h.firstEvent("step", "name", "CloseInTruck")["via"], "direct");
    EXPECT_EQ(s.h.firstEvent("step", "name", "Step20")["via"], "tween");

    auto logs = s.h.logLines();
    const std::vector<std::string> expectedLogs = {
        "Close 1 debug", "Close 2 debug", "Close 3 debug", "Close 4 debug",
        " Next Button Comes in The Scene 8 .... Packing + Loading "};
    logs.resize(std::min(logs.size(), expectedLogs.size()));
    EXPECT_EQ(logs, expectedLogs);

    // Sounds and particles of one carton, in order, then the celebration.
    std::vector<std::string> effects;
    for (const auto& e : s.h.events()) {
        if (e["scene"] != kScene) break;
        if ((e["ev"] == "sound" || e["ev"] == "particles") && e["action"] == "play")
            effects.push_back(e["name"].get<std::string>());
    }
    const auto perCarton =
        repeat(4, {"Hit1", "tasksound2", "Hit2", "tasksound", "click", "Hit4", "niceworksound"});
    const auto celebration = std::vector<std::string>{"nicesound", "Line1"};
    EXPECT_EQ(effects, perCarton + celebration);

    ASSERT_EQ(s.h.engine().scene().index(), kFinale);
    EXPECT_EQ(s.h.engine().errorCount(), 0u);
}

// Before its step, nothing answers: not the lever, not a close button, not a carton.
TEST(Stage8, NothingCanBeUsedBeforeItsStep) {
    Stage8 s;
    s.h.runFrames(1);
    for (const std::string b : {"Up", "Down", "close1", "close2", "close3", "close4"}) {
        EXPECT_FALSE(s.buttonOn(b)) << b;
        EXPECT_FALSE(s.colliderOn(b)) << b;
    }
    // The lever while the carton rides in, the carton while it is filled.
    s.h.runSeconds(1.0);
    s.tap("Up");
    EXPECT_EQ(s.count("UpBtn"), 0);
    s.waitFor("UpButtonTrue");
    s.tap("Up");
    s.waitFor("PacketsMoves", 2);
    const Vec2 carton = Vec2(s.world("close1")) + Vec2(0.0f, 0.15f);
    s.fingerDown(carton);
    s.h.runFrames(1);
    s.fingerUp();
    s.h.runFrames(1);
    EXPECT_EQ(s.count("CloseBtn"), 0);
    EXPECT_TRUE(s.h.eventsOf("press").back()["object"].is_null());
    s.waitFor("CloseButtonTrue");
    // The next cartons' buttons stay off while this one is worked.
    for (const std::string b : {"close2", "close3", "close4"}) EXPECT_FALSE(s.colliderOn(b)) << b;

    // The closed carton cannot be picked up while it rides to the truck.
    s.tap("close1");
    s.waitFor("CloseMove");
    s.h.runSeconds(1.0);
    const Vec2 riding = Vec2(s.world("close1"));
    s.drag("close1", Vec2(0.0f), {riding + Vec2(0.0f, 1.0f)});
    EXPECT_TRUE(s.h.eventsOf("press").back()["object"].is_null());
    s.waitFor("CloseDrag");
    EXPECT_NEAR(s.world("close1").x, kBeltEnd.x, kNear);
    EXPECT_TRUE(s.colliderOn("close1"));
    EXPECT_FALSE(s.buttonOn("close1")) << "picked up now, no longer tapped";
    EXPECT_EQ(s.alpha("Arrow4"), 1.0f);
    for (const std::string b : {"close2", "close3", "close4", "Up"})
        EXPECT_FALSE(s.colliderOn(b)) << b;
}

// The lever answers one tap per carton, the close button one tap.
TEST(Stage8, TheLeverAndTheCloseButtonAnswerOnceEach) {
    Stage8 s;
    s.waitFor("UpButtonTrue");
    s.tap("Up");
    s.tap("Up");
    EXPECT_EQ(s.count("UpBtn"), 1);
    EXPECT_EQ(s.alpha("Up"), 0.0f);
    EXPECT_EQ(s.alpha("Down"), 1.0f);
    s.waitFor("CloseButtonTrue");
    EXPECT_EQ(s.count("PacketsMoves"), 5) << "four drops and the check that the carton is full";
    s.tap("close1");
    s.tap("close1");
    EXPECT_EQ(s.count("CloseBtn"), 1);
    EXPECT_EQ(s.alpha("close1"), 1.0f);
    for (const std::string part : {"open1", "inner1", "upper1", "Arrow3"})
        EXPECT_EQ(s.alpha(part), 0.0f) << part;
    // Back at the filling machine, ready for the next carton.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(s.object(buildName("pack", k)).localPosition(), Vec3(-6.925f, -0.132f, 0.0f));
    }
    s.waitFor("CloseMove");
    EXPECT_EQ(s.alpha("Up"), 1.0f);
    EXPECT_EQ(s.alpha("Down"), 0.0f);
    EXPECT_EQ(s.object("scene8").get<scene8>()->PackCounter, 0);
}

// Each pack lands at a fresh random x inside the carton, on the same height; another seed
// gives other places.
TEST(Stage8, PacksLandAtFreshRandomPlacesInTheCartonDifferentlyPerSeed) {
    std::vector<std::vector<float>> perSeed;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Stage8 s(seed);
        std::vector<float> xs;
        for (int n = 1; n <= 2; ++n) {
            s.fill(n);
            for (int k = 1; k <= 4; ++k) {
                const Vec3 p = s.world(buildName("pack", k));
                EXPECT_GE(p.x, -6.925f);
                EXPECT_LE(p.x, -6.623f);
                EXPECT_NEAR(p.y, -1.38f, kNear);
                xs.push_back(p.x);
            }
            s.close(n);
            s.load(n);
        }
        EXPECT_EQ(std::set<float>(xs.begin(), xs.end()).size(), xs.size()) << "every drop anew";
        perSeed.push_back(xs);
    }
    EXPECT_NE(perSeed[0], perSeed[1]);
    EXPECT_NE(perSeed[1], perSeed[2]);
}

// Let go outside the truck's rectangle, the carton goes back to the end
// of the belt with "Arrow4" shown; then it can still be loaded.
TEST(Stage8, ACartonDroppedOutsideTheTruckRectangleGoesBackToTheBelt) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // where the carton's position goes; it ends on the last point
    };
    // Just outside each edge (the edges themselves are the handle's own test, without a
    // camera in between), and past the truck.
    const Case cases[] = {
        {"short of the truck", {{1.2f, -0.5f}}},
        {"left of the left edge", {{1.725f, 0.0f}}},
        {"over the top edge", {{0.35f, 2.305f}, {3.0f, 2.305f}}},
        {"right of the right edge", {{0.35f, 2.6f}, {4.565f, 2.6f}, {4.565f, 0.0f}}},
        {"under the bottom edge", {{0.35f, -2.2f}, {3.0f, -2.2f}, {3.0f, -1.935f}}},
        {"past the truck", {{0.35f, 2.6f}, {5.5f, 2.6f}, {5.5f, 0.0f}}},
    };
    Stage8 s;
    s.fill(1);
    s.close(1);
    const int sortOrder = s.order("close1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.drag("close1", Vec2(0.0f), c.path, false);
        EXPECT_NEAR(s.world("close1").x, c.path.back().x, kNear) << "followed the finger";
        s.fingerUp();
        s.h.runFrames(1);
        EXPECT_EQ(s.count("CloseInTruck"), 0);
        EXPECT_NEAR(s.world("close1").x, kBeltEnd.x, kNear);
        EXPECT_NEAR(s.world("close1").y, kBeltEnd.y, kNear);
        EXPECT_EQ(s.order("close1"), sortOrder);
        EXPECT_EQ(s.alpha("Arrow4"), 1.0f);
        EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    }
    EXPECT_TRUE(s.h.logLines().empty());
    // Just inside: taken in that drag step, before the finger lifts.
    s.drag("close1", Vec2(0.0f), {{1.74f, 0.0f}}, false);
    EXPECT_EQ(s.h.logLines(), std::vector<std::string>{"Close 1 debug"});
    EXPECT_EQ(s.count("CloseInTruck"), 1);
    s.fingerUp();
    s.h.runFrames(1);
    EXPECT_EQ(s.alpha("Arrow4"), 0.0f) << "no return to the belt after the placement";
}

// A child who puts the finger on the truck has dropped the carton there, whatever part of it
// was grabbed: the finger in the rectangle counts as much as the carton's own position.
TEST(Stage8, AFingerOnTheTruckTakesTheCartonWhereverItWasGrabbed) {
    struct Case {
        const char* what;
        Vec2 grip;      // from the carton's position to where the finger holds it
        Vec2 approach;  // where the carton is brought first, the finger still off the truck
        Vec2 finger;    // the finger's last point: inside the rectangle, the carton's is not
        bool liftInTheSameFrame;
    };
    const Case cases[] = {
        {"by its right edge", {0.6f, 0.0f}, {1.0f, -1.0f}, {1.9f, -1.0f}, false},
        {"by its lid", {0.0f, 0.6f}, {1.5f, -2.5f}, {2.2f, -1.9f}, false},
        {"lifted as it arrives", {0.6f, 0.0f}, {1.0f, -1.0f}, {2.1f, -1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage8 s;
        s.fill(1);
        s.close(1);
        s.drag("close1", c.grip, {c.approach}, false);
        EXPECT_EQ(s.count("CloseInTruck"), 0);
        s.fingerMove(c.finger);
        if (c.liftInTheSameFrame) s.fingerUp();  // no drag step sees the finger there
        s.h.runFrames(1);
        EXPECT_EQ(s.count("CloseInTruck"), 1);
        EXPECT_EQ(s.h.logLines(), std::vector<std::string>{"Close 1 debug"});
        if (!c.liftInTheSameFrame) {
            s.fingerUp();
            s.h.runFrames(1);
        }
        EXPECT_NEAR(s.world("close1").x, 5.0f, kNear);
    }
}

// The same drop for every way of holding the carton: each row is one grab point on the closed
// carton's box, and its four cartons go, one after another, with the finger on the doorway, the
// back of the box, the box's top and its floor.
TEST(Stage8, ADropWithTheFingerOnTheTruckTakesWhateverPartOfTheCartonIsHeld) {
    const std::vector<std::pair<const char*, Vec2>> grips = {// from the box's centre
                                                             {"left side", {-0.6f, 0.0f}},
                                                             {"right side", {0.6f, 0.0f}},
                                                             {"lid", {0.0f, 0.5f}},
                                                             {"bottom", {0.0f, -0.5f}},
                                                             {"middle", {0.0f, 0.0f}}};
    const std::vector<std::pair<const char*, Vec2>> targets = {{"doorway", {3.1f, -0.3f}},
                                                               {"back of the box", {2.1f, -0.9f}},
                                                               {"top of the box", {4.0f, 0.25f}},
                                                               {"floor of the box", {3.5f, -1.8f}}};
    for (const auto& [part, grip] : grips) {
        Stage8 s;
        for (int n = 1; n <= 4; ++n) {
            const auto& [where, target] = targets[n - 1];
            SCOPED_TRACE(std::string("held by the ") + part + ", finger on the " + where);
            s.fill(n);
            s.close(n);
            const std::string carton = buildName("close", n);
            const Vec2 fromPosition = s.colliderCentre(carton) + grip - Vec2(s.world(carton));
            s.drag(carton, fromPosition, {target - fromPosition});
            EXPECT_EQ(s.count("CloseInTruck"), n) << "not taken";
            s.waitFor("Camera2", n);
        }
    }
}

// Placed, the carton is already where it settles; it stays there, becomes part of the truck's
// load, and leaves with it.
TEST(Stage8, APlacedCartonSettlesInTheTruckAndLeavesWithIt) {
    Stage8 s;
    const float waiting = s.world("truck").x;
    s.fill(1);
    s.close(1);
    s.drag("close1", Vec2(0.0f), {kOverTheTruck}, false);
    ASSERT_EQ(s.count("CloseInTruck"), 1);
    const Vec3 placed = s.world("close1");
    EXPECT_NEAR(placed.x, 5.0f, kNear);
    EXPECT_NEAR(placed.y, -0.1362f, kNear);
    s.fingerUp();
    s.waitFor("Camera2");
    EXPECT_NEAR(s.world("close1").x, 5.0f, kNear);
    EXPECT_NEAR(s.world("close1").y, -0.1362f, kNear);
    EXPECT_EQ(s.object("close1").parent(), &s.object("truck"));
    EXPECT_FALSE(s.object("close1").get<BoxCollider>());
    EXPECT_FALSE(s.object("close1").get<DragHandle>());
    for (int n = 2; n <= 4; ++n) s.playCarton(n);
    s.waitFor("Step20", 1, 30.0);
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        EXPECT_EQ(s.object("close" + k).parent(), &s.object("truck")) << k;
        EXPECT_NEAR(s.world("close" + k).x - s.world("truck").x, 5.0f - waiting, kNear) << k;
    }
    EXPECT_NEAR(s.world("truck").x, 16.0f, kNear);
    EXPECT_NEAR(s.world("truck").y, -0.64f, kNear);
}

// After the fourth carton the camera stays on the truck, which leaves 1 s after the carton has
// settled, its wheels turning until the tail pauses them.
TEST(Stage8, AfterTheFourthCartonTheCameraStaysAndTheTruckLeavesASecondLater) {
    Stage8 s;
    const Vec3 waiting = s.world("truck");
    for (int n = 1; n <= 3; ++n) s.playCarton(n);
    s.fill(4);
    s.close(4);
    s.load(4);
    EXPECT_EQ(s.object("scene8").get<scene8>()->counter, 0);
    EXPECT_NEAR(s.cameraX(), 3.25f, kNear);
    s.waitFor("TruckOut");
    EXPECT_NEAR(s.timeOf("TruckOut") - s.timeOf("Camera2", 4), 1.0, 1e-6);
    EXPECT_EQ(s.count("OpenIn"), 4) << "no fifth carton";
    s.h.runSeconds(1.0);
    const float turning = s.object("tyre1").localEulerAngles().z;
    EXPECT_NE(turning, 0.0f);
    s.waitFor("Step20", 1, 30.0);
    // Speed 2 over the distance from where it waited to (16, -0.64).
    const double drive = glm::length(Vec2(waiting) - Vec2(16.0f, -0.64f)) / 2.0;
    EXPECT_NEAR(s.timeOf("Step20") - s.timeOf("TruckOut"), drive, 1.0 / 60);
    EXPECT_NEAR(s.cameraX(), 3.25f, kNear);
    const float paused = s.object("tyre2").localEulerAngles().z;
    s.waitFor("next1");
    EXPECT_EQ(s.object("tyre2").localEulerAngles().z, paused) << "paused by the tail";
    EXPECT_NEAR(s.cameraX(), 3.25f, kNear);
}

// "belt2" runs from the first carton on and is never stopped; "belt" runs only while a carton
// rides: from `OpenIn` to `UpButtonTrue` and from `CloseMove` to `CloseDrag`; no carton but the
// current one ever answers the finger. Checked in every frame of a whole play by the
// self-playing child.
TEST(Stage8, InEveryFrameTheBeltRunsOnlyWhileACartonRidesAndNoOtherCartonAnswers) {
    Stage8 s;
    Autoplay child(AutoplaySettings{4, 0.0, FinaleChoice::Replay});
    std::size_t seen = 0;
    bool riding = false, started = false;
    int frames = 0, wrong = 0, stopped2 = 0, outOfTurn = 0;
    const bool done = testing::driveUntil(
        s.h.engine(), child,
        [&] {
            if (s.h.engine().scene().index() != kScene) return true;
            const auto& events = s.h.events();
            for (; seen < events.size(); ++seen) {
                const auto& e = events[seen];
                if (e["ev"] != "step") continue;
                const std::string name = e["name"];
                if (name == "OpenIn" || name == "CloseMove") riding = true;
                if (name == "UpButtonTrue" || name == "CloseDrag") riding = false;
                if (name == "OpenIn") started = true;
            }
            ++frames;
            wrong += s.belt("belt") != riding;
            stopped2 += started && !s.belt("belt2");
            const int current = s.object("scene8").get<scene8>()->counter;
            for (int m = 1; m <= 4; ++m) {
                const std::string carton = buildName("close", m);
                if (m != current) outOfTurn += s.buttonOn(carton) || s.colliderOn(carton);
            }
            return false;
        },
        200.0);
    ASSERT_TRUE(done);
    EXPECT_EQ(s.count("Step20"), 1);
    EXPECT_GT(frames, 60 * 60);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(stopped2, 0);
    EXPECT_EQ(outOfTurn, 0);
}

// The counters start at 0 whatever the scene file gives them.
TEST(Stage8, CountersInTheSceneFileAreOverwrittenOnStart) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("spud_stage8_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(testing::gameDataDir() / "assets", dir / "assets");
    std::ifstream in(testing::gameDataDir() / "scenes" / "9-stage8.json");
    auto json = nlohmann::json::parse(in);
    for (auto& o : json["objects"])
        if (o["name"] == "scene8") o["components"][0].update({{"counter", 3}, {"PackCounter", 2}});
    std::ofstream(dir / "scenes" / "9-stage8.json") << json.dump();

    Harness h(dir);
    ASSERT_TRUE(h.load(kScene));
    h.runFrames(1);
    const auto& controller = *h.scene().find("scene8")->get<scene8>();
    EXPECT_EQ(controller.counter, 0);
    EXPECT_EQ(controller.PackCounter, 0);
    h.runSeconds(0.6);
    EXPECT_EQ(controller.counter, 1) << "the first carton is the first";
    fs::remove_all(dir);
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage8, PlayScriptTakesTheStageToTheFinale) {
    const testing::ScriptRun run = testing::playScript(kScene, "stage8_play.txt", 90,
                                                       "--until-scene " + std::to_string(kFinale));
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.times("UpBtn"), 4) << run.output.substr(0, 2000);
    EXPECT_EQ(run.times("CloseBtn"), 4);
    EXPECT_EQ(run.times("CloseInTruck"), 4);
    ASSERT_FALSE(run.steps.empty());
    EXPECT_EQ(run.steps.back(), "play");
}

// The self-playing child finishes the stage from its scene, following the hints, also when it
// makes mistakes, and after a while of random input.
TEST(Stage8Autoplay, TheChildFinishesTheStageAlsoWithMistakesAndAfterAMonkey) {
    struct Case {
        std::uint32_t seed;
        double mistakes;
        bool monkeyFirst;
    };
    for (const Case c : {Case{1, 0.0, false}, Case{2, 0.4, false}, Case{3, 0.4, false},
                         Case{4, 0.0, true}, Case{5, 0.0, true}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", mistakes " << c.mistakes
                                          << (c.monkeyFirst ? ", after a monkey" : ""));
        Stage8 s(c.seed);
        Engine& engine = s.h.engine();
        auto left = [&] { return engine.scene().index() != kScene; };
        if (c.monkeyFirst) {
            Monkey monkey(c.seed * 100 + kScene, {"yes", "play", "next", "replay", "home"});
            testing::driveUntil(engine, monkey, left, 60.0);
            monkey.liftFinger(engine);
        }
        Autoplay child(AutoplaySettings{c.seed, c.mistakes, FinaleChoice::Replay});
        ASSERT_TRUE(left() || testing::driveUntil(engine, child, left, 400.0))
            << "stuck after " << s.h.stepNames().size() << " steps";
        EXPECT_EQ(engine.scene().index(), kFinale);
        EXPECT_EQ(engine.errorCount(), 0u);
        EXPECT_FALSE(engine.quitRequested());
        EXPECT_EQ(s.count("Step20"), 1);
        if (!c.monkeyFirst) {
            EXPECT_EQ(s.count("UpBtn"), 4);
            EXPECT_EQ(s.count("CloseBtn"), 4);
            EXPECT_EQ(s.count("CloseInTruck"), 4);
        }
        if (c.mistakes > 0.0) {
            EXPECT_GT(child.stats().mistakes, 0);
        }
    }
}

}  // namespace
}  // namespace spud
