// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 6 played headless on its real scene file, with the child's finger on the two dispenser
// buttons, and checked on the event trace and on where the portions and sprinkles go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "stages/stage6/scene6.h"
#include "support/harness.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::Harness;

constexpr int kScene = sequence::stageScene(6);
constexpr int kNextScene = sequence::stageScene(7);
constexpr int kPortions = 6;
constexpr float kNear = 1e-3f;
constexpr double kFrame = 1.0 / 60;
constexpr double kTimeTolerance = 1.5 * kFrame;

constexpr float kBeltY = -2.1f;
constexpr float kFlavourStopX = 2.4f, kSpiceStopX = 7.2f, kOutX = 10.3f;

// The window shapes the game is played at: 16:9, 4:3, 19.5:9 and 16:10.
const std::vector<Viewport> kWindowShapes = {{1280, 720}, {2048, 1536}, {2340, 1080}, {1280, 800}};

struct Box {
    float left, bottom, right, top;
    bool inside(const Box& outer) const {
        return left >= outer.left && right <= outer.right && bottom >= outer.bottom &&
               top <= outer.top;
    }
    bool apartFrom(const Box& other) const {
        return right <= other.left || left >= other.right || top <= other.bottom ||
               bottom >= other.top;
    }
};

struct Stage6 : testing::StageProbe {
    Stage6() { EXPECT_TRUE(h.load(kScene)); }

    GameObject& numbered(const char* prefix, int n) { return object(prefix + std::to_string(n)); }
    scene6& controller() { return *object("scene6").get<scene6>(); }
    Animator& belt() { return *object("belt").get<Animator>(); }

    // A button answers a tap only with its button and its box collider both on.
    bool answers(const std::string& name) {
        GameObject& o = object(name);
        auto* button = o.get<Button>();
        auto* box = o.get<BoxCollider>();
        return button && button->enabled() && box && box->enabled();
    }

    void waitFor(const std::string& step, int times, double maxSeconds = 60.0) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, maxSeconds))
            << "step " << step << " did not run " << times << " times";
    }
    double stepTime(const std::string& step, int nth = 1) { return timeOf("step", step, nth); }

    // The finger goes down on the middle of the object's collider and is lifted a frame later.
    Vec3 centreOf(const std::string& name) {
        const auto c = object(name).get<BoxCollider>()->worldCorners();
        return Vec3((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0);
    }
    void fingerDown(Vec3 at) {
        h.engine().pointer().fingerDown(Vec2(h.engine().worldToScreen(Vec3(at.x, at.y, 0))));
    }
    void tap(const std::string& name) {
        fingerDown(centreOf(name));
        h.runFrames(1);
        h.engine().pointer().fingerUp();
        h.runFrames(1);
    }

    // The child serves portion n: "flavour" as soon as it stands under the flavour dispenser,
    // "spice" as soon as it stands under the spice one.
    void serve(int n) {
        waitFor("FlavourBtnTrue", n);
        tap("flavour");
        waitFor("SpiceBtnTrue", n);
        tap("spice");
    }
    void serveAll() {
        for (int n = 1; n <= kPortions; ++n) serve(n);
        waitFor("PotatoMove", kPortions + 1);
    }

    // What a window of this shape shows, in world units.
    Box view(Viewport shape) {
        const Camera* camera = h.engine().camera();
        const ViewRect v = camera->view(shape);
        const Vec3 at = camera->gameObject().position();
        return {at.x + v.left, at.y + v.bottom, at.x + v.right, at.y + v.top};
    }
    // Where the object's sprite is drawn, with the object moved to `at` and scaled by `scale`.
    Box spriteBox(const std::string& name, Vec3 at, float scale = 1.0f) {
        const Sprite* sprite = spriteOf(object(name));
        const Vec3 s = object(name).lossyScale() * scale;
        const Vec2 size(sprite->size().x * std::abs(s.x), sprite->size().y * std::abs(s.y));
        const Vec2 low = Vec2(at) - sprite->pivot() * size;
        return {low.x, low.y, low.x + size.x, low.y + size.y};
    }
    Box spriteBox(const std::string& name) { return spriteBox(name, world(name)); }
    // The child cannot see a sprite at `box` when it is out of the window or behind the hatch
    // the belt runs into (or comes out of).
    bool hidden(const std::string& name, const Box& box, Viewport shape) {
        if (box.apartFrom(view(shape))) return true;
        const int order = spriteOf(object(name))->sortingOrder();
        for (const char* hatch : {"hatchIn", "hatchOut"})
            if (box.inside(spriteBox(hatch)) && spriteOf(object(hatch))->sortingOrder() > order)
                return true;
        return false;
    }

    std::vector<std::string> stageSteps() { return h.stepNames(); }
};

std::vector<std::string> portionSteps() {
    return {"FlavourBtnTrue", "FlavourBtn", "FlavourDown",   "PotatoMoveNext", "SpiceBtnTrue",
            "SpiceBtn",       "SpiceDown",  "PotatoMoveOut", "PotatoMove"};
}

std::vector<std::string> wholeStageSteps() {
    std::vector<std::string> steps = {"PotatoMove"};
    for (int n = 0; n < kPortions; ++n) {
        const auto block = portionSteps();
        steps.insert(steps.end(), block.begin(), block.end());
    }
    steps.insert(steps.end(), {"Step20", "next1", "play"});
    return steps;
}

bool sceneFileExists(int index) {
    const auto dir = testing::gameDataDir() / "scenes";
    for (const auto& file : std::filesystem::directory_iterator(dir))
        if (file.path().filename().string().rfind(std::to_string(index) + "-", 0) == 0) return true;
    return false;
}

// "next" asks for stage 7: it is loaded, or, while stage 7 is not built, reported missing.
bool nextSceneRequested(const Harness& h) {
    for (const auto& e : h.events()) {
        if (e["ev"] == "scene_load" && e["index"] == kNextScene) return true;
        if (e["ev"] == "log" &&
            e["text"].get<std::string>().rfind("Scene " + std::to_string(kNextScene) + " ", 0) == 0)
            return true;
    }
    return false;
}

TEST(Stage6, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage6 s;
    EXPECT_TRUE(s.object("scene6").get<scene6>());
    for (int n = 1; n <= kPortions; ++n)
        for (const char* item : {"cpt", "f", "s"})
            EXPECT_TRUE(spriteOf(s.numbered(item, n))) << item << n;
    ASSERT_TRUE(s.object("belt").get<Animator>());
    EXPECT_GE(s.belt().clips().at(s.belt().currentClip()).frames.size(), 2u);
    for (const char* arrow : {"Arrow1", "Arrow2"}) EXPECT_EQ(s.alpha(arrow), 0.0f) << arrow;
    EXPECT_EQ(s.object("flavour").get<Button>()->step(), "FlavourBtn");
    EXPECT_EQ(s.object("spice").get<Button>()->step(), "SpiceBtn");
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (const char* sound : {"tasksound", "tasksound2", "clapsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"Hit1", "Hit5", "Line5"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;

    // The sprinkles wait inside their dispenser's head, drawn behind it, smaller than when
    // they land (they grow to 1 while falling).
    for (int n = 1; n <= kPortions; ++n) {
        for (const auto& [prefix, dispenser] :
             {std::pair{"f", "flavourDispenser"}, std::pair{"s", "spiceDispenser"}}) {
            const std::string sprinkle = prefix + std::to_string(n);
            EXPECT_TRUE(s.spriteBox(sprinkle).inside(s.spriteBox(dispenser))) << sprinkle;
            EXPECT_LT(spriteOf(s.object(sprinkle))->sortingOrder(),
                      spriteOf(s.object(dispenser))->sortingOrder());
            EXPECT_LT(s.object(sprinkle).localScale().x, 1.0f);
            // ...and in front of the portion they land on.
            EXPECT_GT(spriteOf(s.object(sprinkle))->sortingOrder(),
                      spriteOf(s.numbered("cpt", n))->sortingOrder());
        }
    }
}

TEST(Stage6, WholeStageRunsEveryStepInOrderAndNextAsksForStage7) {
    GameManager& gm = GameManager::Instance();
    const auto before = std::make_tuple(gm.exit, gm.ColliderCount, gm.LeftCount, gm.RightCount,
                                        gm.BoriCount, gm.BoriNum, gm.DragNum, gm.p1);
    Stage6 s;
    s.serveAll();
    s.waitFor("next1", 1);
    s.h.runSeconds(1.5);  // the button lands
    // The stage touches none of the shared counters.
    EXPECT_EQ(before, std::make_tuple(gm.exit, gm.ColliderCount, gm.LeftCount, gm.RightCount,
                                      gm.BoriCount, gm.BoriNum, gm.DragNum, gm.p1));
    s.tap("next");
    s.h.runFrames(2);

    EXPECT_EQ(s.stageSteps(), wholeStageSteps());
    // The buttons' steps come from the buttons, the rest from timed calls and tween ends.
    for (const auto& e : s.h.eventsOf("step")) {
        const std::string name = e["name"];
        const std::string via = e["via"];
        if (name == "FlavourBtn" || name == "SpiceBtn" || name == "play")
            EXPECT_EQ(via, "button") << name;
        else if (name == "FlavourDown" || name == "SpiceDown" || name == "Step20" ||
                 name == "next1")
            EXPECT_EQ(via, "timer") << name;
        else if (name == "PotatoMove" && e["t"].get<double>() < 1.0)
            EXPECT_EQ(via, "timer") << "the first portion is called 0.5 s after the start";
        else
            EXPECT_EQ(via, "tween") << name;
    }
    EXPECT_NEAR(s.stepTime("PotatoMove"), 0.5, kTimeTolerance);

    auto lines = s.h.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], " Next Button Comes In the Scene 6 ... Flavouring + Spicing ");
    EXPECT_TRUE(nextSceneRequested(s.h));
    EXPECT_EQ(s.h.engine().errorCount(), sceneFileExists(kNextScene) ? 0u : 1u);

    // Six chimes and six sparkles of each kind, one per landed sprinkle.
    for (const char* sound : {"tasksound2", "tasksound"}) {
        int plays = 0;
        for (const auto& e : s.h.eventsOf("sound")) plays += e["name"] == sound;
        EXPECT_EQ(plays, kPortions) << sound;
    }
    for (const char* particles : {"Hit1", "Hit5"}) {
        int plays = 0;
        for (const auto& e : s.h.eventsOf("particles")) plays += e["name"] == particles;
        EXPECT_EQ(plays, kPortions) << particles;
    }
}

// A child hammering both buttons the whole time: each answers only while its portion stands
// under its dispenser, once per portion, and never both at once.
TEST(Stage6, NeitherButtonAnswersUntilItsPortionStandsUnderItAndEachOncePerPortion) {
    Stage6 s;
    Engine& engine = s.h.engine();
    int presses = 0;
    int framesLive[2] = {0, 0};
    const bool done = s.h.runUntil(
        [&] {
            if (s.count("PotatoMove") > kPortions) return true;
            if (engine.frame() == 0) return false;  // nothing has started yet
            if (engine.pointer().fingerIsDown()) {
                engine.pointer().fingerUp();
            } else {
                s.fingerDown(s.centreOf(presses % 2 == 0 ? "flavour" : "spice"));
                ++presses;
            }
            const bool flavour = s.answers("flavour"), spice = s.answers("spice");
            EXPECT_FALSE(flavour && spice) << "at " << engine.time();
            EXPECT_EQ(s.alpha("Arrow1"), flavour ? 1.0f : 0.0f) << "at " << engine.time();
            EXPECT_EQ(s.alpha("Arrow2"), spice ? 1.0f : 0.0f) << "at " << engine.time();
            const int n = s.controller().counter;
            if (flavour || spice) {
                ++framesLive[flavour ? 0 : 1];
                const Vec3 portion = s.world("cpt" + std::to_string(n));
                EXPECT_NEAR(portion.x, flavour ? kFlavourStopX : kSpiceStopX, kNear)
                    << "portion " << n << " at " << engine.time();
                EXPECT_NEAR(portion.y, kBeltY, kNear);
            }
            return false;
        },
        120.0);
    ASSERT_TRUE(done);
    std::vector<std::string> untilTheTail = wholeStageSteps();
    untilTheTail.resize(untilTheTail.size() - 3);  // Step20, next1 and play come later
    EXPECT_EQ(s.stageSteps(), untilTheTail);
    // Hundreds of presses, twelve answers: the rest met a button that was off.
    EXPECT_GT(s.h.eventsOf("press").size(), 100u * kPortions);
    // A hammered button answers within a few frames of being switched on.
    EXPECT_LE(framesLive[0], kPortions * 5);
    EXPECT_LE(framesLive[1], kPortions * 5);
    EXPECT_GT(s.stepTime("FlavourBtn"), s.stepTime("FlavourBtnTrue"));
}

struct SprinkleCase {
    const char* button;
    const char* arrived;  // the step that switches the button on
    const char* pressed;
    const char* down;
    const char* landed;
    const char* sprinkle;
    float stopX;
    float landX, landY;
    const char* particles;
    const char* sound;
};

const std::vector<SprinkleCase> kSprinkles = {
    {"flavour", "FlavourBtnTrue", "FlavourBtn", "FlavourDown", "PotatoMoveNext", "f", kFlavourStopX,
     2.13f, -1.994f, "Hit1", "tasksound2"},
    {"spice", "SpiceBtnTrue", "SpiceBtn", "SpiceDown", "PotatoMoveOut", "s", kSpiceStopX, 7.27f,
     -1.953f, "Hit5", "tasksound"},
};

// The three tweens of a sprinkle start together 0.75 s after the press; it grows to full size
// 0.7 s later, stops spinning 1.1 s later and lands 1.2 s later, and only the landing moves the
// portion on, however long the child waited before pressing.
TEST(Stage6, SprinkleFallsAfterThePressAndOnlyItsLandingMovesThePortionOn) {
    Stage6 s;
    for (int n = 1; n <= kPortions; ++n) {
        for (const auto& c : kSprinkles) {
            SCOPED_TRACE(std::string(c.button) + ", portion " + std::to_string(n));
            const std::string portion = "cpt" + std::to_string(n);
            const std::string sprinkle = c.sprinkle + std::to_string(n);
            s.waitFor(c.arrived, n);
            const Vec3 waiting = s.world(sprinkle);
            const float startScale = s.object(sprinkle).localScale().x;
            s.h.runSeconds(0.4 * n);  // the child takes its time
            EXPECT_NEAR(s.world(portion).x, c.stopX, kNear);
            EXPECT_FALSE(s.belt().playing());
            s.tap(c.button);
            ASSERT_EQ(s.count(c.pressed), n);
            s.waitFor(c.down, n);
            const double down = s.stepTime(c.down, n);
            EXPECT_NEAR(down - s.stepTime(c.pressed, n), 0.75, kTimeTolerance);

            double fullSize = -1, spinEnd = -1, leftHome = -1;
            float angle = s.object(sprinkle).eulerAngles().z;
            float scale = s.object(sprinkle).localScale().x;
            while (s.count(c.landed) < n) {
                ASSERT_LT(s.h.engine().time(), down + 2.0) << "the sprinkle never landed";
                EXPECT_NEAR(s.world(portion).x, c.stopX, kNear) << "at " << s.h.engine().time();
                EXPECT_NEAR(s.world(portion).y, kBeltY, kNear);
                s.h.runFrames(1);
                if (s.count(c.landed) >= n) break;
                const double now = s.h.engine().time();
                const float nowScale = s.object(sprinkle).localScale().x;
                EXPECT_GE(nowScale, scale) << "the sprinkle grows, never shrinks";
                if (fullSize < 0 && std::abs(nowScale - 1.0f) < kNear) fullSize = now;
                scale = nowScale;
                const float nowAngle = s.object(sprinkle).eulerAngles().z;
                if (std::abs(std::remainder(nowAngle - angle, 360.0f)) > 1e-3f) spinEnd = now;
                angle = nowAngle;
                if (leftHome < 0 && glm::length(s.world(sprinkle) - waiting) > kNear)
                    leftHome = now;
            }
            const double landed = s.stepTime(c.landed, n);
            EXPECT_NEAR(landed - down, 1.2, kTimeTolerance);
            EXPECT_NEAR(fullSize - down, 0.7, kTimeTolerance);
            EXPECT_NEAR(spinEnd - down, 1.1, kTimeTolerance);
            EXPECT_NEAR(leftHome - down, 0.2, kTimeTolerance + kFrame);
            EXPECT_LT(startScale, 1.0f);

            // Landed on the portion, upright again after a whole number of turns plus the
            // 60 degrees that a spin to -2100 from 0 leaves, and riding with it.
            const Vec3 at = s.world(sprinkle);
            EXPECT_NEAR(at.x, c.landX, kNear);
            EXPECT_NEAR(at.y, c.landY, kNear);
            EXPECT_NEAR(std::remainder(s.object(sprinkle).eulerAngles().z - 60.0f, 360.0f), 0.0f,
                        0.01f);
            EXPECT_EQ(s.object(sprinkle).parent(), &s.object(portion));
            EXPECT_TRUE(s.belt().playing());
            EXPECT_EQ(s.timeOf("particles", c.particles, n, "play"), landed);
            EXPECT_EQ(s.timeOf("sound", c.sound, n, "play"), landed);
        }
    }
}

// Each landed sprinkle keeps its place on its portion: the portion carries its flavour and
// then its spice sprinkle off the belt, and all three end out of the child's sight, on every
// window shape. The sprinkles of the later portions wait at their dispensers meanwhile.
TEST(Stage6, SprinklesRideWithTheirPortionAndAllThreeLeaveTogether) {
    Stage6 s;
    for (int n = 1; n <= kPortions; ++n) {
        SCOPED_TRACE("portion " + std::to_string(n));
        const std::string portion = "cpt" + std::to_string(n);
        const std::string flavour = "f" + std::to_string(n), spice = "s" + std::to_string(n);
        s.waitFor("FlavourBtnTrue", n);
        s.tap("flavour");
        s.waitFor("PotatoMoveNext", n);
        const Vec3 flavourOnPortion = s.world(flavour) - s.world(portion);
        const Vec3 spiceWaiting = s.world(spice);
        s.h.runSeconds(0.7);  // riding to the spice dispenser
        EXPECT_GT(s.world(portion).x, kFlavourStopX + 0.5f);
        EXPECT_NEAR(glm::length(s.world(flavour) - s.world(portion) - flavourOnPortion), 0.0f,
                    kNear);
        EXPECT_NEAR(glm::length(s.world(spice) - spiceWaiting), 0.0f, kNear);
        s.waitFor("SpiceBtnTrue", n);
        s.tap("spice");
        s.waitFor("PotatoMoveOut", n);
        const Vec3 spiceOnPortion = s.world(spice) - s.world(portion);
        s.waitFor("PotatoMove", n + 1);
        EXPECT_NEAR(s.world(portion).x, kOutX, kNear);
        EXPECT_NEAR(s.world(portion).y, kBeltY, kNear);
        EXPECT_NEAR(glm::length(s.world(flavour) - s.world(portion) - flavourOnPortion), 0.0f,
                    kNear);
        EXPECT_NEAR(glm::length(s.world(spice) - s.world(portion) - spiceOnPortion), 0.0f, kNear);
        for (const Viewport& shape : kWindowShapes)
            for (const std::string& gone : {portion, flavour, spice})
                EXPECT_TRUE(s.hidden(gone, s.spriteBox(gone), shape))
                    << gone << " still in sight at " << shape.width << "x" << shape.height;
        for (int later = n + 1; later <= kPortions; ++later)
            for (const char* prefix : {"cpt", "f", "s"})
                EXPECT_EQ(s.numbered(prefix, later).parent(), nullptr) << prefix << later;
    }
}

// After the sixth portion has left, PotatoMove runs once more only to end the loop; the belt
// runs on for the second until Step20 stops it, and the tail asks for the advert before it
// plays the applause.
TEST(Stage6, AfterTheSixthPortionTheBeltRunsUntilStep20AndTheAdvertComesBeforeTheClaps) {
    Stage6 s;
    s.serveAll();
    EXPECT_EQ(s.controller().counter, 0);
    EXPECT_TRUE(s.belt().playing());
    const double last = s.stepTime("PotatoMove", kPortions + 1);
    const int frameBefore = s.belt().frameIndex();
    s.h.runSeconds(0.5);
    EXPECT_TRUE(s.belt().playing());
    EXPECT_NE(s.belt().frameIndex(), frameBefore) << "the belt keeps moving";
    s.waitFor("Step20", 1);
    EXPECT_NEAR(s.stepTime("Step20") - last, 1.0, kTimeTolerance);
    EXPECT_FALSE(s.belt().playing());
    EXPECT_EQ(s.count("PotatoMove"), kPortions + 1);

    s.waitFor("next1", 1);
    const double next1 = s.stepTime("next1");
    EXPECT_NEAR(next1 - s.stepTime("Step20"), 1.0, kTimeTolerance);
    // In the trace: the advert, then the applause, then the confetti, all in that step.
    std::vector<std::string> tail;
    for (const auto& e : s.h.events()) {
        if (e["t"].get<double>() != next1) continue;
        if (e["ev"] == "ad")
            tail.push_back(e["call"].get<std::string>() + " " +
                           std::to_string(e["placement"].get<int>()));
        if ((e["ev"] == "sound" || e["ev"] == "particles") && e["action"] == "play")
            tail.push_back(e["name"].get<std::string>());
    }
    EXPECT_EQ(tail, (std::vector<std::string>{"interstitial 3", "clapsound", "Line5"}));

    s.h.runSeconds(1.0 + kFrame);
    const Vec3 next = s.world("next");
    EXPECT_NEAR(next.x, 8.27f, kNear);
    EXPECT_NEAR(next.y, 0.25f, kNear);
    // The belt stays still while the button pulses.
    const int frozen = s.belt().frameIndex();
    s.h.runSeconds(1.0);
    EXPECT_EQ(s.belt().frameIndex(), frozen);
}

// Every window shape shows both dispensers, their buttons with the hint arrows over them and
// the pulsing "next" where it lands; the portions and "next" start out of sight.
TEST(Stage6, EveryWindowShapeShowsTheMachinesAndNextButStartsWithThePortionsOutOfSight) {
    Stage6 s;
    const float pulse = 1.1f;
    for (const Viewport& shape : kWindowShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        const Box view = s.view(shape);
        for (const char* seen :
             {"flavourDispenser", "spiceDispenser", "flavour", "spice", "Arrow1", "Arrow2"})
            EXPECT_TRUE(s.spriteBox(seen).inside(view)) << seen;
        EXPECT_TRUE(s.spriteBox("next", Vec3(8.27f, 0.25f, 0), pulse).inside(view));
        EXPECT_TRUE(s.spriteBox("next").apartFrom(view));
        for (int n = 1; n <= kPortions; ++n)
            EXPECT_TRUE(s.spriteBox("cpt" + std::to_string(n)).apartFrom(view)) << n;
        // Both stops are in the open, where the child sees the sprinkles land.
        for (const float x : {kFlavourStopX, kSpiceStopX}) {
            const Box stop = s.spriteBox("cpt1", Vec3(x, kBeltY, 0));
            EXPECT_TRUE(stop.inside(view));
            EXPECT_FALSE(s.hidden("cpt1", stop, shape));
        }
    }
    // The hint arrows point at their buttons from just above.
    for (const auto& [arrow, button] :
         {std::pair{"Arrow1", "flavour"}, std::pair{"Arrow2", "spice"}}) {
        EXPECT_NEAR(s.world(arrow).x, s.world(button).x, kNear);
        EXPECT_GT(s.world(arrow).y, s.spriteBox(button).top);
        EXPECT_LT(s.world(arrow).y, s.spriteBox(button).top + 1.5f);
    }
}

struct ChildCase {
    std::uint32_t seed;
    double mistakes;
};

// The self-playing child finishes the stage from what it sees, also when it makes mistakes,
// and takes no longer than the stage's own time plus its reactions and finger time.
TEST(Stage6, TheSelfPlayingChildFinishesTheStage) {
    // 0.5 s to the first portion; per portion two rides of 1.3 s, two waits of 0.75 s and two
    // falls of 1.2 s, and the ride out of 1.3 s; then 1 s to the tail and 1 s to "next".
    constexpr double kScript = 0.5 + kPortions * (3 * 1.3 + 2 * 0.75 + 2 * 1.2) + 1.0 + 1.0;
    for (const ChildCase c :
         {ChildCase{1, 0.0}, ChildCase{4, 0.0}, ChildCase{2, 0.3}, ChildCase{3, 0.5}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", mistakes " + std::to_string(c.mistakes));
        Harness h(testing::gameDataDir(), c.seed);
        ASSERT_TRUE(h.load(kScene));
        Autoplay child(AutoplaySettings{c.seed, c.mistakes, FinaleChoice::Replay});
        Engine& engine = h.engine();
        ASSERT_TRUE(testing::driveUntil(
            engine, child, [&] { return engine.scene().index() != kScene; }, 300.0))
            << "the child got stuck";
        std::vector<std::string> steps;
        for (const auto& e : h.eventsOf("step"))
            if (e["scene"] == kScene) steps.push_back(e["name"]);
        EXPECT_EQ(steps, wholeStageSteps());
        EXPECT_TRUE(nextSceneRequested(h));
        EXPECT_EQ(engine.errorCount(), sceneFileExists(kNextScene) ? 0u : 1u);
        EXPECT_TRUE(h.eventsOf("quit").empty());
        const AutoplayStats& st = child.stats();
        const double elapsed = h.eventsOf("scene_load").back()["t"].get<double>();
        if (c.mistakes == 0.0) {
            EXPECT_EQ(st.mistakes, 0);
            EXPECT_EQ(st.hinted, 2 * kPortions) << "every button press followed a hint arrow";
            const double slack = 0.5 + 0.01 * kScript;
            EXPECT_GE(elapsed, kScript - 1.0 - slack);
            EXPECT_LE(elapsed, kScript + st.reactionSeconds + st.handSeconds + slack);
        } else {
            EXPECT_GT(st.mistakes, 0);
        }
    }
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage6, PlayScriptTakesTheStageToTheNextButton) {
    const testing::ScriptRun run = testing::playScript(kScene, "stage6_play.txt", 56);
    EXPECT_EQ(run.steps, wholeStageSteps()) << run.output.substr(0, 2000);
}

}  // namespace
}  // namespace spud
