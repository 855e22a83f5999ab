// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 7 played headless on its real scene file, with the child's finger driven through the
// pointer, and checked on the event trace and on where things land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "stages/stage7/colander_zone.h"
#include "stages/stage7/handles.h"
#include "stages/stage7/scene7.h"
#include "support/harness.h"
#include "support/process.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::operator+;
using testing::repeat;

using testing::Harness;

constexpr int kScene = sequence::stageScene(7);
constexpr float kNear = 1e-3f;
const Vec3 kOverOil(-5.87f, 0.3678f, 0.0f);
const Vec3 kOverFunnel(-0.165f, 0.6876f, 0.0f);
const Vec3 kChipsInBasket(-0.8799f, -0.096f, 0.0f);

struct Stage7 : testing::StageProbe {
    explicit Stage7(std::uint32_t seed = 1) : StageProbe(seed) { EXPECT_TRUE(h.load(kScene)); }

    bool buttonLive(const std::string& name) {
        auto* button = object(name).get<Button>();
        return button && button->isLive() && colliderOn(name);
    }

    void waitFor(const std::string& step, int times = 1) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, 90.0))
            << "step " << step << " did not run " << times << " times";
    }
    int countEvents(const std::string& kind, const std::string& name, const std::string& action) {
        int n = 0;
        for (const auto& e : h.events())
            n += e["ev"] == kind && e["name"] == name && e["action"] == action;
        return n;
    }

    // The finger, in world points.
    Vec2 screen(Vec3 at) { return Vec2(h.engine().worldToScreen(Vec3(at.x, at.y, 0.0f))); }
    void fingerDown(Vec3 at) { h.engine().pointer().fingerDown(screen(at)); }
    void fingerMove(Vec3 at) { h.engine().pointer().fingerMove(screen(at)); }
    void fingerUp() { h.engine().pointer().fingerUp(); }

    Vec3 colliderCentre(const std::string& name) {
        const auto c = object(name).get<BoxCollider>()->worldCorners();
        return Vec3((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0);
    }
    void tap(const std::string& name) {
        fingerDown(colliderCentre(name));
        h.runFrames(1);
        fingerUp();
        h.runFrames(1);
    }

    // The colander held by the finger: the finger goes down on the colander's middle; moves
    // bring the centre of its zone (the whole colander, handle included) evenly to a point.
    Vec3 finger{0.0f};
    void pressColander() {
        finger = colliderCentre("colander");
        fingerDown(finger);
        h.runFrames(1);
    }
    void moveBasketTo(Vec3 to, double seconds = 0.5) {
        const Vec3 from = finger;
        const Vec3 end = from + (to - colliderCentre("ColanderCollider"));
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            finger = from + (end - from) * (static_cast<float>(i) / frames);
            fingerMove(finger);
            h.runFrames(1);
        }
    }
    void release() {
        fingerUp();
        h.runFrames(1);
    }
    void dragBasketTo(Vec3 to) {
        pressColander();
        moveBasketTo(to);
        release();
    }
    Vec3 oil() { return world("oil"); }
    Vec3 funnel() { return world("FunelCollider"); }

    void scoop() {
        waitFor("ColanderDrag");
        dragBasketTo(oil());
        ASSERT_TRUE(GameManager::Instance().p1);
    }
    void pour() {
        pressColander();
        moveBasketTo(funnel());
        release();
        ASSERT_EQ(count("ColanderRotate"), 1);
    }
    void packOne(int n) {
        waitFor("UpButtonTrue", n);
        tap("Up");
        waitFor("PackButtonTrue", n);
        tap("open" + std::to_string(n));
    }
    void playThrough() {
        scoop();
        pour();
        for (int n = 1; n <= 4; ++n) packOne(n);
        waitFor("next1");
        h.runSeconds(1.5);  // the button lands
        tap("next");
        h.runFrames(2);
    }

    std::vector<std::string> stageSteps() {
        std::vector<std::string> out;
        for (const auto& e : h.events())
            if (e["ev"] == "step" && e["scene"] == kScene) out.push_back(e["name"]);
        return out;
    }
    std::vector<std::string> stageLogs() {
        std::vector<std::string> out;
        for (const auto& e : h.events())
            if (e["ev"] == "log" && e["scene"] == kScene) out.push_back(e["text"]);
        return out;
    }
};

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

// Every object the stage's steps, zone and handle name is in the scene with what they use.
TEST(Stage7, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage7 s;
    EXPECT_TRUE(s.object("scene7").get<scene7>());
    EXPECT_TRUE(s.object("ColanderCollider").get<ColanderCollider>());
    EXPECT_EQ(s.object("ColanderCollider").parent(), &s.object("colander"));
    for (const char* box :
         {"colander", "ColanderCollider", "oil", "FunelCollider", "Up", "Down", "next"})
        EXPECT_TRUE(s.object(box).get<BoxCollider>()) << box;
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        for (const std::string item : {"cpt", "chip", "open", "ch", "ss"})
            EXPECT_TRUE(spriteOf(s.object(item + k))) << item << k;
        EXPECT_EQ(s.object("open" + k).get<Button>()->step(), "OpenBtn");
        EXPECT_TRUE(s.object("open" + k).get<BoxCollider>());
        EXPECT_TRUE(spriteOf(s.object("open" + k))->select("pack"));
        // Hidden until their moment: the chips, the small portions and the packets.
        for (const std::string hidden : {"chip", "ss", "open"})
            EXPECT_EQ(s.alpha(hidden + k), 0.0f) << hidden << k;
        // Step targets are world points made from local ones: these share the top-level frame.
        for (const std::string top : {"cpt", "chip", "ch", "ss", "open"})
            EXPECT_EQ(s.object(top + k).parent(), nullptr) << top << k;
    }
    EXPECT_EQ(s.object("colander").parent(), nullptr);
    EXPECT_EQ(s.object("Up").get<Button>()->step(), "UpBtn");
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (const char* belt : {"belt", "belt2"}) EXPECT_TRUE(s.object(belt).get<Animator>()) << belt;
    for (const char* arrow : {"Arrow", "Arrow1", "Arrow2", "Arrow3"})
        EXPECT_EQ(s.alpha(arrow), 0.0f) << arrow;
    for (const char* sound : {"frysound", "funtasticsound", "click", "supersound", "didsound",
                              "niceworksound", "wellsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"spiral1", "spiral2", "spiral3", "spiral4"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
}

TEST(Stage7, WholeStageRunsEveryStepInOrderAndNextAsksForStage8) {
    Stage7 s;
    s.playThrough();

    const std::vector<std::string> expected =
        repeat(4, {"PotatoMoveIn", "PotatoMoveDown", "Show1"}) +
        std::vector<std::string>{"PotatoMoveIn",   "Camera1",        "ColanderIn",
                                 "ColanderDrag",   "ColanderRotate", "ChipsMove",
                                 "ColanderSeedha", "ColanderOut",    "Camera2"} +
        repeat(4, {"UpButtonTrue", "UpBtn", "SmallPotatoDown", "chipsQA", "ssChild",
                   "PackButtonTrue", "OpenBtn", "PackedOut"}) +
        std::vector<std::string>{"UpButtonTrue", "Step20", "next1", "play"};
    EXPECT_EQ(s.stageSteps(), expected);
    auto logs = s.stageLogs();
    ASSERT_GE(logs.size(), 3u);
    logs.resize(3);  // a missing stage 8 adds the engine's own notice after these
    EXPECT_EQ(logs, (std::vector<std::string>{" Colander  And Bowl  Collision  ",
                                              " Colander  And Funel  Collision  ",
                                              " Next Button Comes in the Scene 7 ... Frying "}));

    // "next" asks for scene 9: it is loaded, or, while stage 8 is not built, reported missing.
    bool requested = false;
    for (const auto& e : s.h.events()) {
        if (e["ev"] == "scene_load" && e["index"] == 9) requested = true;
        if (e["ev"] == "log" && e["text"].get<std::string>().rfind("Scene 9 ", 0) == 0)
            requested = true;
    }
    EXPECT_TRUE(requested);
    EXPECT_TRUE(GameManager::Instance().p1);  // stays set after the stage
}

// The banner is hidden as the stage starts and shown again only by "next", before the request.
TEST(Stage7, BannerIsHiddenThroughoutTheStageAndShownByPlayBeforeStage8) {
    Stage7 s;
    s.playThrough();
    std::vector<std::string> calls;
    for (const auto& e : s.h.events()) {
        if (e["ev"] == "ad" && e["scene"] == kScene) {
            std::string call = e["call"];
            if (e.contains("placement")) call += " " + std::to_string(e["placement"].get<int>());
            calls.push_back(call);
        }
        // The request is the scene load, or the notice that scene 9 is missing.
        const bool leaving = (e["ev"] == "scene_load" && e["index"] != kScene) ||
                             (e["ev"] == "error" && e["scene"] == kScene);
        if (leaving) break;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"hide_banner", "banner 0"}));
    const auto hide = s.h.firstEvent("ad", "call", "hide_banner");
    ASSERT_FALSE(hide.is_null());
    EXPECT_EQ(hide["t"].get<double>(), 0.0);
    const auto show = s.h.firstEvent("ad", "call", "banner");
    EXPECT_EQ(show["t"].get<double>(), s.timeOf("step", "play"));
}

TEST(Stage7, StartSwitchesOffButtonsAndFunnelAndClearsTheColanderFlag) {
    GameManager::Instance().p1 = true;  // as a first play-through leaves it
    Stage7 s;
    s.h.runFrames(2);
    EXPECT_FALSE(GameManager::Instance().p1);
    for (const char* off : {"Up", "Down", "open1", "open2", "open3", "open4"})
        EXPECT_FALSE(s.buttonLive(off)) << off;
    EXPECT_FALSE(s.colliderOn("FunelCollider"));
    EXPECT_EQ(s.object("scene7").get<scene7>()->counter, 0);
}

// Each portion rides over the fryer, sinks into the oil and turns into chips; the fryer sizzles
// anew with each call and the feed belt runs until the packing starts.
TEST(Stage7, FourPortionsSinkIntoTheOilAndTurnIntoChips) {
    Stage7 s;
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        s.waitFor("PotatoMoveDown", n);
        expectNear(s.world("cpt" + k), Vec3(-6.25f, 1.5f, 0), "over the fryer " + k);
        EXPECT_EQ(s.alpha("chip" + k), 0.0f);
        s.waitFor("Show1", n);
        expectNear(s.world("cpt" + k), Vec3(-6.25f, -0.6f, 0), "in the oil " + k);
        EXPECT_EQ(s.alpha("cpt" + k), 0.0f);
        EXPECT_EQ(s.alpha("chip" + k), 1.0f);
        EXPECT_TRUE(s.object("belt2").get<Animator>()->playing());
        if (n < 4) {
            EXPECT_EQ(s.alpha("chip" + std::to_string(n + 1)), 0.0f);
        }
    }
    s.waitFor("Camera1");
    EXPECT_EQ(s.countEvents("sound", "frysound", "play"), 5);
    EXPECT_NEAR(s.timeOf("step", "PotatoMoveIn", 1), 1.0, 1.5 / 60);
    EXPECT_NEAR(s.timeOf("step", "Camera1") - s.timeOf("step", "PotatoMoveIn", 5), 0.5, 1.5 / 60);
    EXPECT_EQ(s.object("scene7").get<scene7>()->counter, 0);
    s.scoop();
    s.pour();
    EXPECT_TRUE(s.object("belt2").get<Animator>()->playing());
    s.waitFor("UpButtonTrue");
    EXPECT_FALSE(s.object("belt2").get<Animator>()->playing());
}

TEST(Stage7, ColanderBouncesInBesideTheFryerAndWaitsWithItsHint) {
    Stage7 s;
    s.waitFor("ColanderDrag");
    expectNear(s.world("Main Camera"), Vec3(-3.1f, 0, 0), "camera at the fryer");
    expectNear(s.world("colander"), Vec3(-1.48f, -1.87f, 0), "colander home");
    EXPECT_EQ(s.alpha("Arrow1"), 1.0f);
    EXPECT_TRUE(s.object("colander").get<s7_Drag1>());
    // The hint stands over the colander, and its basket is clear of both targets at rest.
    const Vec3 hint = s.world("Arrow1"), basket = s.colliderCentre("ColanderCollider");
    EXPECT_GT(hint.y, basket.y);
    EXPECT_LT(std::abs(hint.x - basket.x), 1.0f);
}

// Drops away from the oil send the colander home and bring its hint back; the oil stays ready.
TEST(Stage7, ColanderDroppedAwayFromTheOilGoesHome) {
    struct Case {
        const char* what;
        Vec3 via;  // the basket goes up first, clear of the fryer
        Vec3 basketAt;
    };
    Stage7 s;
    s.waitFor("ColanderDrag");
    const Vec3 oil = s.oil();
    const std::vector<Case> cases = {
        {"short of the fryer", Vec3(-2.4f, -0.4f, 0), Vec3(-3.5f, -0.4f, 0)},
        {"above the oil", Vec3(-2.4f, 1.8f, 0), oil + Vec3(0, 1.2f, 0)},
        {"over the funnel, before the oil", s.funnel(), s.funnel()},
        // The colander's zone (2.3 wide, handle included) stops 0.02 short of the oil's
        // (2.4 wide).
        {"just short of the oil's edge", oil + Vec3(2.37f, 0, 0), oil + Vec3(2.37f, 0, 0)},
    };
    for (const auto& c : cases) {
        s.pressColander();
        s.moveBasketTo(c.via);
        s.moveBasketTo(c.basketAt);
        s.release();
        expectNear(s.world("colander"), Vec3(-1.48f, -1.87f, 0), c.what);
        EXPECT_EQ(s.alpha("Arrow1"), 1.0f) << c.what;
        EXPECT_EQ(s.alpha("Arrow"), 0.0f) << c.what;
        EXPECT_EQ(s.order("colander"), 30) << c.what;
        EXPECT_FALSE(GameManager::Instance().p1) << c.what;
        EXPECT_TRUE(s.colliderOn("oil")) << c.what;
        EXPECT_FALSE(s.colliderOn("FunelCollider")) << c.what;
    }
    EXPECT_EQ(s.count("ColanderRotate"), 0);
    EXPECT_TRUE(s.stageLogs().empty());
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(s.object("chip" + std::to_string(n)).parent(), nullptr) << n;
}

// The arrow goes where the flag says at the moment of each press: the oil, then the funnel. The
// oil contact hides it while the finger is still down, and the next press brings it back.
TEST(Stage7, ArrowPointsAtTheOilThenAfterTheNextPressAtTheFunnel) {
    Stage7 s;
    s.waitFor("ColanderDrag");
    s.pressColander();
    EXPECT_EQ(s.alpha("Arrow"), 1.0f);
    EXPECT_EQ(s.alpha("Arrow1"), 0.0f);
    expectNear(s.world("Arrow"), kOverOil, "arrow over the oil");
    EXPECT_EQ(s.order("colander"), 100);
    s.moveBasketTo(s.oil());
    EXPECT_TRUE(GameManager::Instance().p1);
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);  // the finger is still down
    s.moveBasketTo(s.oil() + Vec3(1.0f, 1.0f, 0), 0.3);
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    s.release();
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    EXPECT_EQ(s.alpha("Arrow1"), 1.0f);
    s.pressColander();
    EXPECT_EQ(s.alpha("Arrow"), 1.0f);
    expectNear(s.world("Arrow"), kOverFunnel, "arrow over the funnel");
    s.release();
    EXPECT_EQ(s.countEvents("sound", "click", "play"), 2);
}

TEST(Stage7, OilContactScoopsTheChipsAndTheyTravelWithTheColander) {
    Stage7 s;
    s.waitFor("ColanderDrag");
    s.pressColander();
    s.moveBasketTo(s.oil());
    for (int n = 1; n <= 4; ++n) {
        GameObject& chips = s.object("chip" + std::to_string(n));
        EXPECT_EQ(chips.parent(), &s.object("colander")) << n;
        expectNear(chips.localPosition(), kChipsInBasket, "chips in the basket");
    }
    EXPECT_FALSE(s.colliderOn("oil"));
    EXPECT_TRUE(s.colliderOn("FunelCollider"));
    EXPECT_EQ(s.countEvents("sound", "frysound", "stop"), 1);
    EXPECT_EQ(s.countEvents("sound", "supersound", "play"), 1);
    EXPECT_EQ(s.countEvents("particles", "spiral4", "play"), 2);  // the pan, then the scoop

    // While dragged and when it snaps home, the chips keep their place in the basket.
    s.moveBasketTo(Vec3(-3.0f, 1.0f, 0));
    expectNear(s.world("chip3"), s.world("colander") + kChipsInBasket, "chips while dragged");
    s.release();
    expectNear(s.world("colander"), Vec3(-1.48f, -1.87f, 0), "home with the chips");
    for (int n = 1; n <= 4; ++n)
        expectNear(s.world("chip" + std::to_string(n)), s.world("colander") + kChipsInBasket,
                   "chips home");

    // The oil reacts once: a second dip changes nothing.
    s.dragBasketTo(s.oil());
    EXPECT_EQ(s.stageLogs(), (std::vector<std::string>{" Colander  And Bowl  Collision  "}));
    EXPECT_EQ(s.countEvents("sound", "supersound", "play"), 1);
}

// The funnel contact places the colander, detaches the chips and starts the turn, all in the
// frame of the contact; the rest of the gesture cannot move the colander again.
TEST(Stage7, FunnelContactLocksTheColanderAndPoursTheChips) {
    Stage7 s;
    s.scoop();
    s.pressColander();
    int frames = 0;
    const Vec3 end = s.finger + (s.funnel() - s.colliderCentre("ColanderCollider"));
    const Vec3 start = s.finger;
    while (s.count("ColanderRotate") == 0 && frames < 120) {
        ++frames;
        s.finger = start + (end - start) * (static_cast<float>(frames) / 60.0f);
        s.fingerMove(s.finger);
        s.h.runFrames(1);
    }
    ASSERT_EQ(s.count("ColanderRotate"), 1);
    const double contact = s.timeOf("step", "ColanderRotate");
    EXPECT_EQ(s.h.firstEvent("step", "name", "ColanderRotate")["via"], "direct");
    EXPECT_EQ(s.h.firstEvent("log", "text", " Colander  And Funel  Collision  ")["t"].get<double>(),
              contact);
    GameObject& colander = s.object("colander");
    expectNear(colander.localPosition(), Vec3(0.757f, 1.4f, 0), "colander on the funnel");
    std::vector<Vec3> chipsAt;
    for (int n = 1; n <= 4; ++n) {
        GameObject& chips = s.object("chip" + std::to_string(n));
        EXPECT_EQ(chips.parent(), nullptr) << n;
        chipsAt.push_back(chips.position());
    }
    EXPECT_FALSE(s.colliderOn("FunelCollider"));
    EXPECT_FALSE(s.colliderOn("colander"));
    EXPECT_EQ(s.countEvents("particles", "spiral1", "play"), 1);
    EXPECT_EQ(s.countEvents("sound", "didsound", "play"), 1);

    // The finger goes on moving and lifts: nothing follows it, and no release reaction runs.
    for (int i = 1; i <= 20; ++i) {
        s.fingerMove(s.finger + Vec3(-0.1f * i, -0.1f * i, 0));
        s.h.runFrames(1);
        expectNear(colander.localPosition(), Vec3(0.757f, 1.4f, 0), "stays on the funnel");
    }
    s.release();
    expectNear(colander.localPosition(), Vec3(0.757f, 1.4f, 0), "after the lift");
    EXPECT_FALSE(colander.get<s7_Drag1>());
    EXPECT_EQ(s.order("colander"), 100);
    EXPECT_EQ(s.alpha("Arrow1"), 0.0f);
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);

    // The chips wait in the turning colander and fall only once the 0.3 s turn (after its
    // 0.1 s delay) has ended.
    while (s.count("ChipsMove") == 0) {
        for (int n = 0; n < 4; ++n)
            expectNear(s.world("chip" + std::to_string(n + 1)), chipsAt[n], "chips wait");
        s.h.runFrames(1);
    }
    EXPECT_NEAR(s.timeOf("step", "ChipsMove") - contact, 0.4, 1.5 / 60);
    EXPECT_NEAR(colander.eulerAngles().x, 180.0f, 0.01f);
    s.waitFor("ColanderSeedha");
    for (int n = 1; n <= 4; ++n) {
        GameObject& chips = s.object("chip" + std::to_string(n));
        expectNear(chips.position(), Vec3(-0.1143f, -0.5299f, 0), "chips in the funnel");
        EXPECT_NEAR(chips.localScale().x, 0.4f, kNear);
    }
    EXPECT_NEAR(s.timeOf("step", "ColanderSeedha") - s.timeOf("step", "ChipsMove"), 1.5, 1.5 / 60);
    s.waitFor("Camera2");
    EXPECT_NEAR(colander.position().y, -8.87f, kNear);
    s.waitFor("UpButtonTrue");
    expectNear(s.world("Main Camera"), Vec3(4.8f, 0, 0), "camera at the packing line");
}

// Holding on after the scoop and going straight on to the funnel pours as well: the funnel is
// on from the moment of the scoop, and the chips go with the colander.
TEST(Stage7, OneGestureFromTheOilOnToTheFunnelPoursToo) {
    Stage7 s;
    s.waitFor("ColanderDrag");
    s.pressColander();
    s.moveBasketTo(s.oil());
    ASSERT_TRUE(GameManager::Instance().p1);
    s.moveBasketTo(s.oil() + Vec3(0, 1.5f, 0), 0.3);  // up out of the fryer first
    s.moveBasketTo(s.funnel());
    EXPECT_EQ(s.count("ColanderRotate"), 1);
    s.release();
    expectNear(s.object("colander").localPosition(), Vec3(0.757f, 1.4f, 0), "on the funnel");
    s.waitFor("ColanderSeedha");
    for (int n = 1; n <= 4; ++n)
        expectNear(s.world("chip" + std::to_string(n)), Vec3(-0.1143f, -0.5299f, 0), "poured");
    EXPECT_EQ(s.stageLogs(), (std::vector<std::string>{" Colander  And Bowl  Collision  ",
                                                       " Colander  And Funel  Collision  "}));
}

// A four-year-old holds the colander wherever the finger lands on it and lets go with the
// finger on the oil, then on the funnel: both drops take, whatever part was held. Grab points
// are in the colander's own frame, from the handle's root (the pivot). Each row plays the
// scoop and the pour once, the finger on one point of the oil and one of the funnel.
struct ColanderGrab {
    const char* part;
    Vec2 at;
};

const ColanderGrab kColanderGrabs[] = {
    {"handle end", {0.55f, 0.1f}},      {"handle root", {-0.1f, 0.1f}},
    {"bowl's middle", {-0.88f, -0.2f}}, {"bowl's far rim", {-1.45f, 0.12f}},
    {"bowl's foot", {-0.8f, -0.6f}},
};

struct ColanderTargets {
    const char* where;
    Vec3 oil;     // from the oil's middle
    Vec3 funnel;  // from the middle of the funnel's mouth
};

const ColanderTargets kColanderTargets[] = {
    {"left", {-0.9f, 0.05f, 0}, {-0.65f, 0.0f, 0}},
    {"middle", {0.0f, 0.0f, 0}, {0.0f, -0.3f, 0}},
    {"right", {0.9f, -0.05f, 0}, {0.6f, 0.05f, 0}},
};

TEST(Stage7, ADropWithTheFingerOnTheOilOrTheFunnelTakesWhateverPartIsHeld) {
    const Vec3 mouth(-0.12f, 0.45f, 0.0f);  // the funnel's rim, as drawn
    for (const ColanderGrab& grab : kColanderGrabs)
        for (const ColanderTargets& t : kColanderTargets) {
            SCOPED_TRACE(std::string("held by the ") + grab.part + ", finger " + t.where);
            Stage7 s;
            s.waitFor("ColanderDrag");
            auto dropAt = [&](Vec3 target) {
                const Vec3 at(s.object("colander").worldMatrix() * glm::vec4(grab.at, 0, 1));
                s.finger = Vec3(at.x, at.y, 0.0f);
                s.fingerDown(s.finger);
                s.h.runFrames(1);
                const Vec3 from = s.finger;
                for (int i = 1; i <= 30; ++i) {
                    s.finger = from + (target - from) * (static_cast<float>(i) / 30);
                    s.fingerMove(s.finger);
                    s.h.runFrames(1);
                }
                s.release();
            };
            dropAt(s.oil() + t.oil);
            EXPECT_TRUE(GameManager::Instance().p1) << "no scoop";
            s.h.runFrames(2);
            dropAt(mouth + t.funnel);
            EXPECT_EQ(s.count("ColanderRotate"), 1) << "no pour";
        }
}

// "Up" and each packet answer only in their own windows.
TEST(Stage7, UpAndEachPacketReactOnlyInTheirWindows) {
    Stage7 s;
    s.scoop();
    s.pour();
    s.waitFor("Camera2");
    s.tap("Up");  // the camera is still on its way: "Up" is off
    EXPECT_EQ(s.count("UpBtn"), 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string packet = "open" + std::to_string(n);
        s.waitFor("UpButtonTrue", n);
        EXPECT_EQ(s.alpha("Arrow2"), 1.0f);
        EXPECT_EQ(s.alpha(packet), 1.0f);
        EXPECT_EQ(s.alpha("Up"), 1.0f);
        EXPECT_EQ(s.alpha("Down"), 0.0f);
        s.tap(packet);  // not yet
        EXPECT_EQ(s.count("OpenBtn"), n - 1);
        s.tap("Up");
        s.tap("Up");  // one press per packet
        EXPECT_EQ(s.count("UpBtn"), n);
        EXPECT_EQ(s.alpha("Arrow2"), 0.0f);
        EXPECT_EQ(s.alpha("Up"), 0.0f);
        EXPECT_EQ(s.alpha("Down"), 1.0f);
        EXPECT_FALSE(s.buttonLive("Down"));
        s.waitFor("PackButtonTrue", n);
        EXPECT_EQ(s.alpha("Up"), 1.0f);  // shown ready, but still off
        EXPECT_EQ(s.alpha("Down"), 0.0f);
        s.tap("Up");
        EXPECT_EQ(s.count("UpBtn"), n);
        EXPECT_EQ(s.alpha("Arrow3"), 1.0f);
        for (int other = 1; other <= 4; ++other)
            if (other != n) {
                EXPECT_FALSE(s.buttonLive("open" + std::to_string(other))) << other;
            }
        s.tap(packet);
        s.tap(packet);
        EXPECT_EQ(s.count("OpenBtn"), n);
        EXPECT_EQ(s.alpha("Arrow3"), 0.0f);
        EXPECT_EQ(spriteOf(s.object(packet))->selected(), "pack");
        EXPECT_EQ(s.alpha("ss" + std::to_string(n)), 0.0f);
    }
    EXPECT_EQ(s.countEvents("particles", "spiral2", "play"), 4);
    EXPECT_EQ(s.countEvents("sound", "niceworksound", "play"), 4);
}

// The check portion flies to where the small portion stood before it dropped; the small
// portion lands in the packet and leaves with it.
TEST(Stage7, CheckPortionFliesToTheSmallPortionWhichDropsIntoThePacket) {
    Stage7 s;
    s.scoop();
    s.pour();
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        s.waitFor("UpButtonTrue", n);
        const Vec3 stood = s.world("ss" + k);
        s.tap("Up");
        s.waitFor("SmallPotatoDown", n);
        EXPECT_NEAR(s.timeOf("step", "SmallPotatoDown", n) - s.timeOf("step", "UpBtn", n), 0.5,
                    1.5 / 60);
        EXPECT_EQ(s.timeOf("step", "chipsQA", n), s.timeOf("step", "SmallPotatoDown", n));
        EXPECT_EQ(s.h.firstEvent("step", "name", "chipsQA")["via"], "direct");
        EXPECT_EQ(s.alpha("ss" + k), 1.0f);
        s.h.runSeconds(0.66);
        expectNear(s.world("ch" + k), stood, "check portion " + k);
        EXPECT_NEAR(s.object("ch" + k).localScale().x, 0.0f, kNear);
        s.waitFor("ssChild", n);
        expectNear(s.world("ss" + k), Vec3(4.1145f, -1.117f, 0), "small portion in packet " + k);
        EXPECT_EQ(s.object("ss" + k).parent(), &s.object("open" + k));
        s.waitFor("PackButtonTrue", n);
        s.tap("open" + k);
        s.waitFor("PackedOut", n);
        EXPECT_TRUE(s.object("belt").get<Animator>()->playing());
        s.waitFor("UpButtonTrue", n + 1);
        expectNear(s.world("open" + k), Vec3(10.5f, -1.636f, 0), "packet gone " + k);
        expectNear(s.world("ss" + k), Vec3(10.5f, -1.636f, 0) + Vec3(0, 0.519f, 0),
                   "small portion left with packet " + k);
    }
}

// After the fourth packet, UpButtonTrue finds counter 5 and hands over to the tail without
// showing "Arrow2" or switching "Up" on.
TEST(Stage7, AfterTheFourthPacketTheTailTakesOverWithoutEnablingUp) {
    Stage7 s;
    s.scoop();
    s.pour();
    for (int n = 1; n <= 4; ++n) s.packOne(n);
    s.waitFor("UpButtonTrue", 5);
    EXPECT_EQ(s.alpha("Arrow2"), 0.0f);
    EXPECT_FALSE(s.buttonLive("Up"));
    EXPECT_EQ(s.object("scene7").get<scene7>()->counter, 0);
    s.waitFor("Step20");
    EXPECT_NEAR(s.timeOf("step", "Step20") - s.timeOf("step", "UpButtonTrue", 5), 0.5, 1.5 / 60);
    EXPECT_FALSE(s.object("belt").get<Animator>()->playing());
    EXPECT_EQ(s.count("UpBtn"), 4);
    s.waitFor("next1");
    EXPECT_EQ(s.countEvents("sound", "wellsound", "play"), 1);
    EXPECT_EQ(s.countEvents("particles", "spiral3", "play"), 1);
    s.h.runSeconds(1.1);
    expectNear(s.world("next"), Vec3(8.32f, -1.35f, 0), "next lands");
}

// The self-playing child finishes the stage from what it sees, with and without mistakes, and
// lets the colander go as soon as the oil contact has put the arrow out.
TEST(Stage7, SelfPlayingChildFinishesTheStage) {
    for (const double mistakes : {0.0, 0.3}) {
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", mistakes " + std::to_string(mistakes));
            Stage7 s(seed);
            Autoplay child(AutoplaySettings{seed, mistakes, FinaleChoice::Replay});
            const bool left = testing::driveUntil(
                s.h.engine(), child, [&] { return s.h.engine().scene().index() != kScene; }, 300.0);
            ASSERT_TRUE(left) << "the child did not finish the stage";
            const auto steps = s.stageSteps();
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.back(), "play");
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "OpenBtn"), 4);
            for (const auto& e : s.h.events())
                if (e["ev"] == "error") {
                    EXPECT_NE(e["text"].get<std::string>().find("scene 9"), std::string::npos)
                        << e["text"];
                }
            if (mistakes == 0.0) {
                EXPECT_EQ(child.stats().drags, 2);
                EXPECT_EQ(child.stats().drags, child.stats().dragsTaken);
                // Let go within a few frames of the scoop: the arrow it followed went out.
                const double scoop =
                    s.h.firstEvent("log", "text", " Colander  And Bowl  Collision  ")["t"];
                double letGo = -1;
                for (const auto& e : s.h.events())
                    if (e["ev"] == "release" && e["t"].get<double>() >= scoop) {
                        letGo = e["t"].get<double>();
                        break;
                    }
                EXPECT_GE(letGo, scoop);
                EXPECT_LE(letGo - scoop, 3.0 / 60);
            }
        }
    }
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage7, PlayScriptTakesTheStageThroughNext) {
    const testing::ScriptRun run = testing::playScript(8, "stage7_play.txt", 55);
    const auto& steps = run.steps;
    auto times = [&](const std::string& name) { return run.times(name); };
    EXPECT_EQ(times("ColanderRotate"), 1) << run.output.substr(0, 2000);
    EXPECT_EQ(times("OpenBtn"), 4);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "play");
}

}  // namespace
}  // namespace spud
