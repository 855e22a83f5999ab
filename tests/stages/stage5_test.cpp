// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 5 played headless on its real scene file, with the child's finger driven through the
// pointer (or by the self-playing child), and checked on the event trace and on where things
// land.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/monkey.h"
#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "stages/stage5/cutter_zone.h"
#include "stages/stage5/handles.h"
#include "stages/stage5/scene5.h"
#include "support/harness.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::operator+;
using testing::repeat;

using testing::Harness;

constexpr int kScene = sequence::stageScene(5);
constexpr float kNear = 1e-3f;
const Vec3 kBeltEnd(-3.045f, -2.223f, 0.0f);  // foot of the lift
const Vec3 kDropSpot(1.0f, -2.223f, 0.0f);    // where a potato waits to be dragged
const Vec3 kBasket(2.124f, -1.6732f, 0.0f);   // where the drop area puts it
const Vec3 kSlicesOut(6.75f, -2.1f, 0.0f);    // the machine's outlet
const Vec3 kSlicesAway(10.3f, -2.1f, 0.0f);   // the end of the belt

std::string named(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

struct Stage5 : testing::StageProbe {
    Stage5() {
        GameManager::Instance().LeftCount = 0;  // as stage 4 leaves it
        EXPECT_TRUE(h.load(kScene));
    }

    bool buttonOn(const std::string& name) {
        auto* b = object(name).get<Button>();
        return b && b->enabled() && colliderOn(name);
    }
    bool at(const std::string& name, Vec3 p) {
        const Vec3 w = world(name);
        return std::abs(w.x - p.x) < kNear && std::abs(w.y - p.y) < kNear;
    }
    Vec3 marker(const std::string& name) { return object(name).localPosition(); }

    int logCount(const std::string& text) {
        int n = 0;
        for (const auto& l : h.logLines()) n += l == text;
        return n;
    }
    void waitFor(const std::string& step, int times, double seconds = 60.0) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, seconds))
            << "step " << step << " did not run " << times << " times";
    }

    // The finger, in world points.
    Vec2 screen(Vec3 at) { return Vec2(h.engine().worldToScreen(Vec3(at.x, at.y, 0.0f))); }
    void fingerDown(Vec3 at) { h.engine().pointer().fingerDown(screen(at)); }
    void fingerMove(Vec3 at) { h.engine().pointer().fingerMove(screen(at)); }
    void fingerUp() { h.engine().pointer().fingerUp(); }
    // Screen points for a press at `grip` and a drag step that put the object exactly at `to`:
    // the screen to world conversion rounds, so the points near the plain ones are tried one
    // float step at a time. None when no pair within reach does it.
    struct Gesture {
        Vec2 press, move;
    };
    std::optional<Gesture> exactDrag(const std::string& name, Vec3 grip, Vec3 to) {
        Engine& e = h.engine();
        const Vec3 home = world(name);
        const Vec2 press = screen(grip);
        // One axis at a time: the camera is orthographic, so x and y convert independently.
        auto axis = [&](int i) -> std::optional<std::pair<float, float>> {
            auto at = [&](float v) {
                Vec3 p(press.x, press.y, 0.0f);
                p[i] = v;
                return e.screenToWorld(p)[i];
            };
            float p = press[i];
            for (int a = 0; a < 4096; ++a, p = std::nextafter(p, 1e9f)) {
                const float offset = home[i] - at(p);
                Vec3 aim = to;
                aim[i] = to[i] - offset;
                float up = screen(aim)[i], down = up;
                for (int b = 0; b < 16; ++b) {
                    if (at(up) + offset == to[i]) return std::pair(p, up);
                    if (at(down) + offset == to[i]) return std::pair(p, down);
                    up = std::nextafter(up, 1e9f);
                    down = std::nextafter(down, -1e9f);
                }
            }
            return std::nullopt;
        };
        const auto x = axis(0), y = axis(1);
        if (!x || !y) return std::nullopt;
        return Gesture{Vec2(x->first, y->first), Vec2(x->second, y->second)};
    }
    Vec3 colliderCentre(const std::string& name) {
        auto* box = object(name).get<BoxCollider>();
        if (!box) throw std::runtime_error("\"" + name + "\" has no collider");
        const auto c = box->worldCorners();
        return Vec3((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0);
    }
    // Moves the finger evenly from where it is to `to` over `seconds`, one step a frame.
    void slide(Vec3& finger, Vec3 to, double seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        const Vec3 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + (to - from) * (static_cast<float>(i) / frames);
            fingerMove(finger);
            h.runFrames(1);
        }
    }
    void tap(const std::string& name) {
        fingerDown(colliderCentre(name));
        h.runFrames(1);
        fingerUp();
        h.runFrames(1);
    }
    // Takes hold of the object at `grab` (its collider's centre by default) and moves it so
    // that its position travels to `to`; lifts in the next frame.
    void drag(const std::string& name, Vec3 to, std::optional<Vec3> grab = std::nullopt) {
        Vec3 finger = grab.value_or(colliderCentre(name));
        const Vec3 end = finger + (to - world(name));
        fingerDown(finger);
        h.runFrames(1);
        slide(finger, end, 0.5);
        fingerUp();
        h.runFrames(1);
    }

    // The peeler, held by its handle, with its blade swept over the potatoes in the order
    // given; the finger stays down a moment at the end, then lifts.
    void sweep(const std::vector<int>& potatoes) {
        Vec3 finger = colliderCentre("cutter");
        const Vec3 grip = finger - world("CutterCollider");
        fingerDown(finger);
        h.runFrames(1);
        for (int n : potatoes) slide(finger, world(named("p", n)) + grip, 0.3);
        h.runFrames(3);
        fingerUp();
        h.runFrames(1);
    }

    void peelAll() {
        waitFor("CutterDrag", 1);
        sweep({1, 2, 3, 4, 5, 6});
    }
    void bringAllDown() {
        for (int k = 1; k <= 6; ++k) {
            waitFor("UpButtonTrue", k);
            tap("Up");
        }
        waitFor("Camera1", 1);
    }
    void feedAll() {
        for (int n = 1; n <= 6; ++n) {
            waitFor("PotatoDrag", n);
            drag(named("p", n), Vec3(2.3f, -1.1f, 0));
        }
        waitFor("ButtonTrue1", 1);
    }
    void sliceAll() {
        for (int k = 1; k <= 6; ++k) {
            waitFor("ButtonTrue1", k);
            tap("button1");
        }
        waitFor("Step20", 1);
    }

    // Steps, leaving out those of other scenes.
    std::vector<std::string> stageSteps() {
        std::vector<std::string> out;
        for (const auto& e : h.eventsOf("step"))
            if (e["scene"] == kScene) out.push_back(e["name"]);
        return out;
    }
};

// Every object the stage's steps, zone and handles name is in the scene with what they use.
TEST(Stage5, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage5 s;
    EXPECT_TRUE(s.object("scene5").get<scene5>());
    EXPECT_EQ(s.world("scene5"), Vec3(0.0f));
    EXPECT_TRUE(s.object("CutterCollider").get<CutterCollider>());
    EXPECT_TRUE(s.object("CutterCollider").get<BoxCollider>());
    EXPECT_EQ(s.object("CutterCollider").parent(), &s.object("cutter"));  // it moves with it
    EXPECT_TRUE(s.object("cutter").get<BoxCollider>());
    EXPECT_FALSE(s.colliderOn("cutter"));
    for (int n = 1; n <= 6; ++n) {
        GameObject& p = s.object(named("p", n));
        EXPECT_EQ(p.tag(), "potato") << n;
        EXPECT_TRUE(s.colliderOn(p.name())) << n;
        EXPECT_TRUE(spriteOf(p)->alternates().count("cut")) << n;
        // Markers and potatoes share the scene's frame: local targets land in the world.
        for (const char* top : {"p", "cut", "cp", "cpt", "peel"})
            EXPECT_EQ(s.object(named(top, n)).parent(), nullptr) << top << n;
        EXPECT_EQ(s.alpha(named("peel", n)), 0.0f) << n;
        EXPECT_TRUE(spriteOf(s.object(named("cpt", n)))) << n;
    }
    for (const char* arrow : {"Arrow", "Arrow1", "Arrow2", "Arrow4", "Arrow5"})
        EXPECT_EQ(s.alpha(arrow), 0.0f) << arrow;
    EXPECT_EQ(s.object("Up").get<Button>()->step(), "UpBtn");
    EXPECT_EQ(s.object("button1").get<Button>()->step(), "Button1");
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    EXPECT_TRUE(s.object("Down").get<Button>());
    for (const char* animated : {"belt", "An1"}) {
        ASSERT_TRUE(s.object(animated).get<Animator>()) << animated;
        EXPECT_FALSE(s.object(animated).get<Animator>()->playing()) << animated;
    }
    for (const char* sound :
         {"click", "coolsound", "bestsound", "welldonesound", "tasksound2", "goodsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"spiral1", "Hit1", "Hit2", "spiral2", "Line5"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
    // What the steps bring in starts outside the widest view (19.5:9 is 13 units wide, 4:3 is
    // 8 units high) around the camera's start.
    for (const char* brought : {"p1", "p6", "cutter", "next"}) {
        const Vec3 p = s.world(brought);
        EXPECT_TRUE(std::abs(p.x) > 6.5f + 0.3f || std::abs(p.y) > 4.0f + 0.7f) << brought;
    }
    // The slices wait hidden inside the machine, in front of the belt and behind the body.
    for (int n = 1; n <= 6; ++n) {
        const int order = spriteOf(s.object(named("cpt", n)))->sortingOrder();
        EXPECT_LT(order, spriteOf(s.object("An1"))->sortingOrder());
        EXPECT_GT(order, spriteOf(s.object("belt"))->sortingOrder());
    }
}

// The whole stage in step order, with the potatoes' order in each phase checked as the steps
// run: the belt takes p1 to p6, "Up" brings down p6 to p1, the slicer takes p1 to p6, and the
// slices leave 1 to 6 while the waiting potatoes vanish p6 to p1.
TEST(Stage5, WholeStageRunsEveryPhaseInOrderAndNextAsksForStage6) {
    Stage5 s;
    std::vector<std::string> faults;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) faults.push_back(what);
    };
    s.h.engine().trace().addListener([&](const TraceEvent& e) {
        if (e["ev"] != "step" || e["scene"] != kScene) return;
        const std::string step = e["name"];
        const int k = s.count(step);  // this run of the step, already in the harness's trace
        const std::string tag = step + " #" + std::to_string(k);
        if (step == "PotatoMovingUp") {
            for (int n = 1; n <= 6; ++n)
                expect(s.at(named("p", n), kBeltEnd) == (n == k), tag + ": p" + std::to_string(n));
        }
        if (step == "PotatoMove1" && k >= 2) {
            const std::string p = named("p", k - 1);
            expect(s.at(p, Vec3(-3.045f, s.marker(named("cut", k - 1)).y, 0)), tag + " " + p);
        }
        if (step == "UpButtonTrue" && k >= 2) {
            for (int n = 1; n <= 6; ++n)  // down so far: p6 ... p(8-k)
                expect(s.at(named("p", n), kBeltEnd) == (n >= 8 - k),
                       tag + ": p" + std::to_string(n));
        }
        if (step == "PotatoDrag") {
            for (int n = 1; n <= 6; ++n) {
                expect(s.at(named("p", n), kDropSpot) == (n == k), tag + ": p" + std::to_string(n));
                expect(s.at(named("p", n), kBeltEnd) == (n > k), tag + ": p" + std::to_string(n));
            }
        }
        if (step == "PotatoMoveRight" && k >= 2) {
            const Vec3 place = s.marker(named("cp", k - 1));
            expect(s.at(named("p", k - 1), Vec3(place.x, place.y, 0)), tag);
        }
        if (step == "PotatoOut") {
            for (int n = 1; n <= 6; ++n) {
                expect((s.alpha(named("p", n)) == 0.0f) == (n >= 7 - k),
                       tag + ": p" + std::to_string(n));
                expect(s.at(named("cpt", n), kSlicesOut) == (n == k),
                       tag + ": cpt" + std::to_string(n));
                expect(s.at(named("cpt", n), kSlicesAway) == (n < k),
                       tag + ": cpt" + std::to_string(n));
            }
        }
    });
    s.peelAll();
    s.bringAllDown();
    s.feedAll();
    s.sliceAll();
    s.waitFor("next1", 1);
    s.h.runSeconds(1.5);  // the button lands
    s.tap("next");
    s.h.runFrames(2);
    EXPECT_TRUE(faults.empty()) << faults.front() << " (and " << faults.size() - 1 << " more)";

    const std::vector<std::string> expected =
        repeat(6, {"PotatoMove1", "PotatoMovingUp"}) +
        std::vector<std::string>{"PotatoMove1", "CutterIn", "CutterDrag", "CutterOut"} +
        repeat(6, {"UpButtonTrue", "UpBtn", "PotatoDown"}) +
        std::vector<std::string>{"UpButtonTrue", "Camera1"} +
        repeat(6, {"PotatoMoveRight", "PotatoDrag", "PotatoMovingDiagonal", "PotatoNeechy"}) +
        std::vector<std::string>{"PotatoMoveRight"} +
        repeat(6, {"ButtonTrue1", "Button1", "PotatoCuttingDown", "PotatoOut"}) +
        std::vector<std::string>{"ButtonTrue1", "Step20", "next1", "play"};
    EXPECT_EQ(s.stageSteps(), expected);

    std::vector<std::string> logs;
    for (int n = 1; n <= 6; ++n) {
        logs.push_back(" Cutter  And Potato  Collision  ");
        logs.push_back("Peel Number =  " + std::to_string(n));
    }
    for (int n = 1; n <= 6; ++n) logs.push_back("Potato " + std::to_string(n) + " debug");
    logs.push_back(" Next Button Comes In the Scene 5 ... Peeling + Slicing ");
    auto lines = s.h.logLines();
    ASSERT_GE(lines.size(), logs.size());
    lines.resize(logs.size());  // a missing stage 6 adds the engine's notice after these
    EXPECT_EQ(lines, logs);

    // "next" asks for scene 7: loaded, or, while stage 6 is not built, reported missing.
    const bool loaded = !s.h.firstEvent("scene_load", "index", 7).is_null();
    EXPECT_TRUE(loaded || s.h.engine().unavailableScene() == 7);
    EXPECT_EQ(GameManager::Instance().LeftCount, 0);
    EXPECT_EQ(GameManager::Instance().ColliderCount, 0);
}

// Sounds, particles and the machine's animation of each phase, in the order the steps play
// them.
TEST(Stage5, EachPhaseCelebratesWithItsSoundAndParticles) {
    Stage5 s;
    s.peelAll();
    s.bringAllDown();
    s.feedAll();
    s.waitFor("ButtonTrue1", 1);
    s.tap("button1");
    EXPECT_TRUE(s.object("An1").get<Animator>()->playing());
    EXPECT_FALSE(s.buttonOn("button1"));
    s.sliceAll();
    std::vector<std::string> played;
    for (const auto& e : s.h.events())
        if ((e["ev"] == "sound" || e["ev"] == "particles") && e["action"] == "play")
            played.push_back(e["name"]);
    const std::vector<std::string> expected =
        std::vector<std::string>{"spiral1", "coolsound", "click", "Hit1", "bestsound"} +
        repeat(6, {"click", "Hit2", "welldonesound"}) + repeat(6, {"spiral2", "tasksound2"});
    EXPECT_EQ(played, expected);
}

// The sixth peel ends the peeling inside the same contact: CutterOut runs in the frame and
// right after the zone's line for that potato, with the finger still down. Until then the count
// follows the peels one by one (the blade may touch two neighbours at once).
TEST(Stage5, TheSixthPeelCallsCutterOutWithinTheSameContact) {
    Stage5 s;
    s.waitFor("CutterDrag", 1);
    Vec3 finger = s.colliderCentre("cutter");
    const Vec3 grip = finger - s.world("CutterCollider");
    s.fingerDown(finger);
    s.h.runFrames(1);
    for (int n = 1; n <= 6; ++n) {
        const Vec3 over = s.world(named("p", n)) + grip;
        const int frames = 20;
        const Vec3 from = finger;
        for (int i = 1; i <= frames; ++i) {
            finger = from + (over - from) * (static_cast<float>(i) / frames);
            s.fingerMove(finger);
            s.h.runFrames(1);
            const int peeled = s.logCount(" Cutter  And Potato  Collision  ");
            EXPECT_EQ(s.count("CutterOut"), peeled == 6 ? 1 : 0) << "peeled " << peeled;
            EXPECT_EQ(GameManager::Instance().LeftCount, peeled == 6 ? 0 : peeled);
        }
    }
    ASSERT_EQ(s.count("CutterOut"), 1);
    const auto& events = s.h.events();
    std::size_t sixth = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i]["ev"] == "log" &&
            events[i]["text"].get<std::string>().rfind("Peel Number =  ", 0) == 0)
            sixth = i;
    ASSERT_GT(sixth, 0u);
    ASSERT_LT(sixth + 1, events.size());
    const TraceEvent& next = events[sixth + 1];
    EXPECT_EQ(next["ev"], "step");
    EXPECT_EQ(next["name"], "CutterOut");
    EXPECT_EQ(next["via"], "direct");
    EXPECT_EQ(next["frame"], events[sixth]["frame"]);
    // The peeler no longer follows the finger; it keeps its raised order and "Arrow1" stays off.
    EXPECT_FALSE(s.object("cutter").get<s5_Drag1>());
    EXPECT_FALSE(s.object("cutter").get<BoxCollider>());
    const Vec3 left = s.world("cutter");
    s.slide(finger, finger + Vec3(0, 1, 0), 0.2);
    EXPECT_LT(s.world("cutter").x, left.x);  // thrown out, not dragged up
    s.fingerUp();
    s.h.runFrames(1);
    EXPECT_EQ(spriteOf(s.object("cutter"))->sortingOrder(), 100);
    EXPECT_EQ(s.alpha("Arrow1"), 0.0f);
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    s.waitFor("UpButtonTrue", 1);
    EXPECT_NEAR(s.world("cutter").x, -13.045f, kNear);
}

// A peeled potato shows its peeled sprite, throws its peel and cannot be peeled again; a
// peeler let go early goes home with its hint, and the count goes on from where it was.
TEST(Stage5, APeeledPotatoIsNotPeeledAgainAndAnEarlyReleaseSendsThePeelerHome) {
    Stage5 s;
    s.waitFor("CutterDrag", 1);
    const Vec3 home = s.world("cutter");
    s.sweep({1, 2, 1, 2, 1});  // back and forth over the top of the lift
    std::vector<int> peels(7, 0);
    for (int n = 1; n <= 6; ++n) peels[n] = s.logCount("Peel Number =  " + std::to_string(n));
    int peeled = 0;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("p" + std::to_string(n));
        EXPECT_LE(peels[n], 1);
        peeled += peels[n];
        GameObject& p = s.object(named("p", n));
        const bool isPeeled = peels[n] == 1;
        EXPECT_EQ(spriteOf(p)->selected(), isPeeled ? "cut" : "");
        EXPECT_EQ(p.tag(), isPeeled ? "Untagged" : "potato");
        EXPECT_EQ(s.colliderOn(p.name()), !isPeeled);
        EXPECT_EQ(s.alpha(named("peel", n)), isPeeled ? 1.0f : 0.0f);
    }
    EXPECT_EQ(peels[1], 1);
    EXPECT_EQ(peels[6], 0);  // the blade never went near the bottom of the lift
    EXPECT_EQ(s.logCount(" Cutter  And Potato  Collision  "), peeled);
    EXPECT_EQ(GameManager::Instance().LeftCount, peeled);
    EXPECT_EQ(s.count("CutterOut"), 0);
    EXPECT_EQ(spriteOf(s.object("peel1"))->sortingOrder(), 22);
    // Home again, hint back, its draw order as it was.
    EXPECT_TRUE(s.at("cutter", home));
    EXPECT_EQ(s.alpha("Arrow1"), 1.0f);
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    EXPECT_EQ(spriteOf(s.object("cutter"))->sortingOrder(),
              s.object("cutter").get<s5_Drag1>()->sortOrder);
    // The peel falls away below the belt, shrunk, spinning.
    s.h.runSeconds(2.6);
    EXPECT_TRUE(s.at("peel1", Vec3(-3.0f, -4.0f, 0)));
    EXPECT_NEAR(s.object("peel1").localScale().x, 0.6f, kNear);
    const float angle = s.object("peel1").eulerAngles().z;
    s.h.runFrames(5);
    EXPECT_NE(s.object("peel1").eulerAngles().z, angle);
    // A second sweep peels the rest, counted on from there, and ends the peeling.
    s.sweep({3, 4, 5, 6});
    EXPECT_EQ(s.count("CutterOut"), 1);
    EXPECT_EQ(s.logCount(" Cutter  And Potato  Collision  "), 6);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(s.logCount("Peel Number =  " + std::to_string(n)), 1) << n;
}

// The drop area is open: a potato exactly on its right or top edge is not taken, nor one just
// outside the others; one just inside is. A potato held by its edge is taken when the finger
// is inside, even with its centre still outside.
struct DropCase {
    const char* what;
    Vec3 to;         // where the potato's position goes
    Vec3 gripShift;  // finger from the potato's centre
    bool placed;
};

TEST(Stage5, TheDropAreaTakesAPotatoOnlyStrictlyInsideOrUnderTheFinger) {
    // A finger puts a potato at a y of a whole number of 2^-22 units (the camera's top edge,
    // 3, minus a screen row's worth), so y -0.35 itself is out of reach: take the reachable
    // heights on either side of it.
    constexpr float kGrid = 4194304.0f;
    const float onTop = std::ceil(-0.35f * kGrid) / kGrid;  // -0.35 or just above it
    const float underTop = std::floor(-0.35f * kGrid) / kGrid;
    const std::vector<DropCase> cases = {
        {"right edge", Vec3(3.0f, -1.0f, 0), Vec3(0.0f), false},
        {"top edge", Vec3(2.3f, onTop, 0), Vec3(0.0f), false},
        {"just under the top edge", Vec3(2.3f, underTop, 0), Vec3(0.0f), true},
        {"left of the left edge", Vec3(1.67f, -1.0f, 0), Vec3(0.0f), false},
        {"below the bottom edge", Vec3(2.3f, -1.93f, 0), Vec3(0.0f), false},
        {"just inside the top right", Vec3(2.99f, -0.36f, 0), Vec3(0.0f), true},
        {"held by its right edge, finger inside", Vec3(1.45f, -1.0f, 0), Vec3(0.27f, 0, 0), true},
        {"held by its top, finger inside", Vec3(2.3f, -2.05f, 0), Vec3(0, 0.2f, 0), true},
        {"held by its edge, finger outside too", Vec3(3.3f, -1.0f, 0), Vec3(-0.25f, 0, 0), false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stage5 s;
        s.peelAll();
        s.bringAllDown();
        s.waitFor("PotatoDrag", 1);
        const Vec3 home = s.world("p1");
        // One drag step straight to the spot, held there, then let go.
        const Vec3 grip = home + c.gripShift;
        const bool onEdge = c.to.x == 3.0f || c.to.y == onTop;
        const auto exact = s.exactDrag("p1", grip, c.to);
        ASSERT_TRUE(exact || !onEdge) << "no finger positions put the potato exactly there";
        const auto gesture =
            exact.value_or(Stage5::Gesture{s.screen(grip), s.screen(c.to + c.gripShift)});
        s.h.engine().pointer().fingerDown(gesture.press);
        s.h.runFrames(1);
        s.h.engine().pointer().fingerMove(gesture.move);
        s.h.runFrames(1);
        if (onEdge) {
            ASSERT_EQ(s.world("p1").x, c.to.x);  // the potato really is on the spot
            ASSERT_EQ(s.world("p1").y, c.to.y);
        }
        s.h.runFrames(5);
        s.fingerUp();
        s.h.runFrames(1);
        EXPECT_EQ(s.logCount("Potato 1 debug"), c.placed ? 1 : 0);
        EXPECT_EQ(s.count("PotatoMovingDiagonal"), c.placed ? 1 : 0);
        if (c.placed) {
            EXPECT_TRUE(s.at("p1", kBasket));
            EXPECT_FALSE(s.object("p1").get<s5_Drag2>());
            EXPECT_FALSE(s.object("p1").get<BoxCollider>());
            EXPECT_EQ(s.alpha("Arrow5"), 0.0f);
        } else {
            EXPECT_TRUE(s.at("p1", home));
            EXPECT_TRUE(s.object("p1").get<s5_Drag2>());
            EXPECT_EQ(s.alpha("Arrow5"), 1.0f);
        }
        EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    }
}

// A child holds the peeler wherever the finger lands on it, and a potato wherever it is
// grabbed: with the finger on a potato of the lift it is peeled, and with the finger in the
// slicer's drop area the potato is taken. Grab points of the peeler are in its own frame (the
// handle on the left, the blade on the right); a potato's from its centre.
TEST(Stage5, ADropWithTheFingerOnTheTargetTakesWhateverPartIsHeld) {
    const std::vector<std::pair<const char*, Vec2>> peelerGrips = {{"handle end", {0.55f, 0.0f}},
                                                                   {"middle", {1.3f, 0.0f}},
                                                                   {"blade", {2.05f, 0.0f}},
                                                                   {"blade's top", {1.9f, 0.25f}}};
    const std::vector<std::pair<const char*, Vec3>> potatoGrips = {{"left end", {-0.27f, 0, 0}},
                                                                   {"right end", {0.27f, 0, 0}},
                                                                   {"top", {0, 0.2f, 0}},
                                                                   {"bottom", {0, -0.2f, 0}},
                                                                   {"middle", {0, 0, 0}}};
    // In the drop area (x 1.68 .. 3, y -1.92 .. -0.35): its corners, a little in, and middle.
    const std::vector<Vec3> area = {{1.8f, -0.45f, 0}, {2.9f, -0.45f, 0}, {1.8f, -1.8f, 0},
                                    {2.9f, -1.8f, 0},  {2.34f, -1.1f, 0}, {2.6f, -0.8f, 0}};
    for (std::size_t row = 0; row < std::max(peelerGrips.size(), potatoGrips.size()); ++row) {
        const auto& [peelerPart, peelerAt] = peelerGrips[row % peelerGrips.size()];
        const auto& [potatoPart, potatoAt] = potatoGrips[row % potatoGrips.size()];
        SCOPED_TRACE(std::string("peeler held by its ") + peelerPart + ", potatoes by their " +
                     potatoPart);
        Stage5 s;
        s.waitFor("CutterDrag", 1);
        // One drag a potato, bottom shelf first, the finger let go on its middle.
        for (int n = 6; n >= 1; --n) {
            const std::string p = named("p", n);
            if (s.object(p).tag() != "potato") continue;  // peeled with a neighbour
            const Vec3 grab(s.object("cutter").worldMatrix() * glm::vec4(peelerAt, 0, 1));
            Vec3 finger(grab.x, grab.y, 0.0f);
            s.fingerDown(finger);
            s.h.runFrames(1);
            s.slide(finger, s.world(p), 0.4);
            s.fingerUp();
            s.h.runFrames(1);
            EXPECT_EQ(s.object(p).tag(), "Untagged") << p << " not peeled";
        }
        ASSERT_EQ(s.count("CutterOut"), 1);
        s.bringAllDown();
        for (int n = 1; n <= 6; ++n) {
            s.waitFor("PotatoDrag", n);
            const std::string p = named("p", n);
            const Vec3 grip = s.world(p) + potatoAt;
            Vec3 finger = grip;
            s.fingerDown(finger);
            s.h.runFrames(1);
            s.slide(finger, area[n - 1], 0.4);
            s.fingerUp();
            s.h.runFrames(1);
            EXPECT_EQ(s.logCount("Potato " + std::to_string(n) + " debug"), 1)
                << p << " not taken, finger at " << area[n - 1].x << ", " << area[n - 1].y;
        }
    }
}

// "Up" takes one press per potato, and its ready sprite shows only while it can be pressed;
// after the sixth potato the pressed sprite stays.
TEST(Stage5, UpTakesOnePressPerPotatoAndStaysPressedAfterTheSixth) {
    Stage5 s;
    s.peelAll();
    for (int k = 1; k <= 6; ++k) {
        s.waitFor("UpButtonTrue", k);
        EXPECT_TRUE(s.buttonOn("Up")) << k;
        EXPECT_EQ(s.alpha("Up"), 1.0f);
        EXPECT_EQ(s.alpha("Down"), 0.0f);
        EXPECT_EQ(s.alpha("Arrow2"), 1.0f);
        s.tap("Up");
        s.tap("Up");  // before PotatoDown: the button is already off
        EXPECT_EQ(s.count("UpBtn"), k);
        EXPECT_EQ(s.count("PotatoDown"), k - 1);
        EXPECT_FALSE(s.buttonOn("Up"));
        EXPECT_EQ(s.alpha("Up"), 0.0f);
        EXPECT_EQ(s.alpha("Down"), 1.0f);
        EXPECT_EQ(s.alpha("Arrow2"), 0.0f);
    }
    s.waitFor("PotatoMoveRight", 1);
    EXPECT_EQ(s.count("UpBtn"), 6);
    EXPECT_FALSE(s.buttonOn("Up"));
    EXPECT_FALSE(s.buttonOn("Down"));
    EXPECT_EQ(s.alpha("Up"), 0.0f);
    EXPECT_EQ(s.alpha("Down"), 1.0f);
    EXPECT_NEAR(s.world("Main Camera").x, 4.8f, kNear);
}

// Nothing answers the child before its step: no button, no handle, no machine.
TEST(Stage5, InputIsAcceptedOnlyWhereAStepHasJustEnabledIt) {
    Stage5 s;
    s.h.runFrames(2);
    for (const char* button : {"Up", "Down", "button1"}) EXPECT_FALSE(s.buttonOn(button));
    s.waitFor("CutterIn", 1);
    s.tap("Up");
    s.tap("button1");
    EXPECT_EQ(s.count("UpBtn") + s.count("Button1"), 0);
    EXPECT_FALSE(s.object("cutter").get<s5_Drag1>());
    s.peelAll();
    s.bringAllDown();
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(s.colliderOn(named("p", n))) << n;
    s.waitFor("PotatoDrag", 1);
    EXPECT_TRUE(s.colliderOn("p1"));
    EXPECT_FALSE(s.colliderOn("p2"));
    EXPECT_EQ(s.object("p1").tag(), "Untagged");  // the peeler's zone would ignore it now
}

// The self-playing child finishes the stage from what it sees, with and without mistakes.
TEST(Stage5, TheSelfPlayingChildFinishesTheStage) {
    for (const double mistakes : {0.0, 0.3}) {
        for (std::uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", mistakes " + std::to_string(mistakes));
            Stage5 s;
            Autoplay child(AutoplaySettings{seed, mistakes, FinaleChoice::Replay});
            const bool done = s.h.runUntil(
                [&] {
                    child.beforeFrame(s.h.engine());
                    return s.count("play") > 0;
                },
                400.0);
            ASSERT_TRUE(done) << "stuck after " << s.h.stepNames().back();
            EXPECT_EQ(s.logCount(" Cutter  And Potato  Collision  "), 6);
            for (int n = 1; n <= 6; ++n)
                EXPECT_EQ(s.logCount("Potato " + std::to_string(n) + " debug"), 1);
            EXPECT_EQ(s.count("Button1"), 6);
            for (const auto& e : s.h.eventsOf("error")) {
                const std::string text = e["text"];
                // Only the next scene, where stage 6 is not built yet, may be missing.
                EXPECT_NE(text.find("no scene file for scene 7"), std::string::npos) << text;
            }
            EXPECT_EQ(GameManager::Instance().LeftCount, 0);
        }
    }
}

// Random taps, presses and drags at any moment of the stage never lock it: afterwards the child
// still finishes it, and the counters end as the stage must leave them.
TEST(Stage5, AfterRandomInputInEveryPhaseTheChildStillFinishes) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Stage5 s;
        Engine& engine = s.h.engine();
        Monkey monkey(seed * 100 + kScene, {"yes", "play", "next", "replay", "home"});
        // The monkey starts later with each seed, so that it meets every phase.
        const double until = 15.0 * seed;
        s.h.runUntil(
            [&] {
                monkey.beforeFrame(engine);
                return engine.time() >= until;
            },
            until + 1.0);
        monkey.liftFinger(engine);
        Autoplay child(AutoplaySettings{seed, 0.0, FinaleChoice::Replay});
        ASSERT_TRUE(s.h.runUntil(
            [&] {
                child.beforeFrame(engine);
                return s.count("play") > 0;
            },
            400.0))
            << "stuck after " << s.h.stepNames().back();
        EXPECT_EQ(s.logCount(" Cutter  And Potato  Collision  "), 6);
        EXPECT_EQ(s.count("CutterOut"), 1);
        EXPECT_EQ(s.count("UpBtn"), 6);
        EXPECT_EQ(s.count("PotatoMovingDiagonal"), 6);
        EXPECT_EQ(s.count("Button1"), 6);
        EXPECT_EQ(GameManager::Instance().LeftCount, 0);
        for (const auto& e : s.h.eventsOf("error"))
            EXPECT_NE(e["text"].get<std::string>().find("no scene file for scene 7"),
                      std::string::npos)
                << e["text"];
    }
}

// A scene file without one of the markers the steps read is reported once, naming the marker,
// and the stage goes on rather than stopping with a potato in mid-air.
TEST(Stage5, AMissingMarkerIsReportedByNameAndTheStageGoesOn) {
    Stage5 s;
    s.object("cut3").destroy();
    s.h.runFrames(1);
    s.waitFor("CutterIn", 1);
    const auto errors = s.h.eventsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("\"cut3\""), std::string::npos)
        << errors[0]["text"];
    EXPECT_EQ(s.count("PotatoMove1"), 7);
    EXPECT_TRUE(s.at("p3", kBeltEnd));
    EXPECT_TRUE(s.at("p4", Vec3(-3.045f, s.marker("cut4").y, 0)));
}

}  // namespace
}  // namespace spud
