// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 3 (washing and drying) played headless on its real scene file, with the child's finger
// driven through the pointer, and checked on the event trace and on where things are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/monkey.h"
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
#include "stages/stage3/scene3.h"
#include "support/harness.h"
#include "support/process.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::Harness;

constexpr int kScene = sequence::stageScene(3);
constexpr int kNextScene = sequence::stageScene(4);
constexpr float kNear = 1e-3f;
constexpr double kFrame = 1.0 / 60;

// The four buttons, in the order the stage asks for them, with the step that enables each,
// the step a press calls and the hint arrow that announces it.
struct ButtonRow {
    const char* button;
    const char* enabledBy;
    const char* step;
    const char* arrow;
};
constexpr std::array<ButtonRow, 4> kButtons = {{
    {"button1", "WaterbuttonTrue", "Button1", "Arrow1"},
    {"Up", "UpButtontrue", "UpBtn", "Arrow2"},
    {"Down", "DownButtonTrue", "DownBtn", "Arrow3"},
    {"button2", "SteamButtonTrue", "Button2", "Arrow4"},
}};

std::string potato(int n) {
    return "p" + std::to_string(n);
}
std::string tubPotato(int n) {
    return "p" + std::to_string(n) + "a";
}

struct Stage3 : testing::StageProbe {
    std::size_t playStart = 0;

    explicit Stage3(std::uint32_t seed = 1) : StageProbe(seed) { EXPECT_TRUE(h.load(kScene)); }

    Sprite& sprite(const std::string& name) {
        Sprite* s = spriteOf(object(name));
        if (!s) throw std::runtime_error("\"" + name + "\" has no sprite");
        return *s;
    }
    float alpha(const std::string& name) { return sprite(name).alpha(); }
    Animator& animator(const std::string& name) {
        Animator* a = object(name).get<Animator>();
        if (!a) throw std::runtime_error("\"" + name + "\" has no animator");
        return *a;
    }
    bool live(const std::string& button) {
        auto* b = object(button).get<Button>();
        auto* c = object(button).get<BoxCollider>();
        return b && b->isLive() && c && c->isLive();
    }

    // Loads the stage again in the same run; counts and times start afresh.
    void replay() {
        playStart = h.events().size();
        EXPECT_TRUE(h.load(kScene));
    }
    // Steps of the current play, in order.
    std::vector<TraceEvent> steps() {
        std::vector<TraceEvent> out;
        for (std::size_t i = playStart; i < h.events().size(); ++i)
            if (h.events()[i]["ev"] == "step") out.push_back(h.events()[i]);
        return out;
    }
    int count(const std::string& step) {
        int n = 0;
        for (const auto& e : steps()) n += e["name"] == step;
        return n;
    }
    void waitFor(const std::string& step, int times = 1) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, 120.0))
            << "step " << step << " did not run " << times << " times";
    }
    double timeOf(const std::string& step, int nth = 1) {
        int seen = 0;
        for (const auto& e : steps())
            if (e["name"] == step && ++seen == nth) return e["t"].get<double>();
        ADD_FAILURE() << "no step " << step << " #" << nth;
        return -1;
    }
    // Steps that a button press called, in order.
    std::vector<std::string> pressedSteps() {
        std::vector<std::string> out;
        for (const auto& e : h.eventsOf("step"))
            if (e["via"] == "button") out.push_back(e["name"]);
        return out;
    }

    // A finger tap on the middle of the object's collider, wherever the camera is.
    void tap(const std::string& name) {
        auto* box = object(name).get<BoxCollider>();
        ASSERT_TRUE(box) << name;
        const auto c = box->worldCorners();
        const Vec3 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0);
        h.engine().pointer().fingerDown(Vec2(h.engine().worldToScreen(at)));
        h.runFrames(1);
        h.engine().pointer().fingerUp();
        h.runFrames(1);
    }
    void tapEveryButton() {
        for (const auto& row : kButtons) tap(row.button);
    }
    // Plays straight through, each button tapped as soon as its step has enabled it, until
    // `step` has run `times` times.
    void playTo(const std::string& step, int times = 1) {
        for (const auto& row : kButtons) {
            ASSERT_TRUE(
                h.runUntil([&] { return count(step) >= times || count(row.enabledBy) > 0; }, 120.0))
                << "neither " << step << " nor " << row.enabledBy << " ran";
            if (count(step) >= times) return;
            if (count(row.step) == 0) tap(row.button);
        }
        waitFor(step, times);
    }
    void playToNext() {
        playTo("next1");
        h.runSeconds(1.2);  // the button lands
        tap("next");
        h.runFrames(1);
    }

    // The tumbling target of each tub potato, read from its first glide: it moves at a steady
    // speed from where it lay to its target in 1 s, so its velocity gives the target.
    std::vector<Vec2> tumbleTargets() {
        playTo("PotatoMove2");
        std::vector<Vec2> start, a, targets;
        for (int n = 1; n <= 6; ++n) start.push_back(Vec2(world(tubPotato(n))));
        constexpr int kFirst = 20, kApart = 15;  // both inside the first 1.1 s
        h.runFrames(kFirst);
        for (int n = 1; n <= 6; ++n) a.push_back(Vec2(world(tubPotato(n))));
        h.runFrames(kApart);
        for (int n = 1; n <= 6; ++n) {
            const Vec2 b = Vec2(world(tubPotato(n)));
            const Vec2 velocity = (b - a[n - 1]) * (60.0f / kApart);
            const Vec2 target = start[n - 1] + velocity;
            // The first sample lies on the way from the start to that target.
            const Vec2 way = target - start[n - 1];
            const Vec2 gone = a[n - 1] - start[n - 1];
            EXPECT_NEAR(way.x * gone.y - way.y * gone.x, 0.0f, 1e-3f) << tubPotato(n);
            EXPECT_LT(glm::length(gone), glm::length(way)) << tubPotato(n);
            targets.push_back(target);
        }
        return targets;
    }
};

// World rectangle the camera shows at a window size, with the camera where it is now.
ViewRect viewAt(Stage3& s, int width, int height) {
    const Camera* camera = s.h.engine().camera();
    const ViewRect local = camera->view(Viewport{width, height});
    const Vec3 at = camera->gameObject().position();
    return {at.x + local.left, at.y + local.bottom, at.x + local.right, at.y + local.top};
}

// 16:9, 4:3, 16:10 and 19.5:9.
constexpr std::array<std::pair<int, int>, 4> kShapes = {
    {{1280, 720}, {2048, 1536}, {1920, 1200}, {2340, 1080}}};

struct Box {
    float left, bottom, right, top;
};
Box spriteBox(Stage3& s, const std::string& name) {
    Sprite& sp = s.sprite(name);
    const Vec3 at = s.world(name);
    const Vec3 scale = s.object(name).lossyScale();
    const Vec2 size = sp.size() * Vec2(scale);
    const Vec2 low = Vec2(at) - sp.pivot() * size;
    return {low.x, low.y, low.x + size.x, low.y + size.y};
}
bool inside(const Box& inner, const ViewRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}
bool outside(const Box& b, const ViewRect& v) {
    return b.right < v.left || b.left > v.right || b.top < v.bottom || b.bottom > v.top;
}

TEST(Stage3, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage3 s;
    EXPECT_TRUE(s.object("scene3").get<scene3>());
    for (const auto& row : kButtons) {
        ASSERT_TRUE(s.object(row.button).get<Button>()) << row.button;
        EXPECT_EQ(s.object(row.button).get<Button>()->step(), row.step);
        EXPECT_TRUE(s.object(row.button).get<BoxCollider>()) << row.button;
        EXPECT_EQ(s.alpha(row.arrow), 0.0f) << row.arrow;
    }
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(s.sprite(potato(n)).alternates().count("washed"), 1u) << potato(n);
        EXPECT_EQ(s.alpha(tubPotato(n)), 0.0f) << tubPotato(n);
    }
    // The tub fills from a shallow start to full size; belt and water move only when asked.
    EXPECT_LT(s.object("water").localScale().y, 0.1f);
    s.h.runFrames(2);
    EXPECT_FALSE(s.animator("water").playing());
    EXPECT_FALSE(s.animator("belt").playing());
    EXPECT_GE(s.animator("belt").clips().begin()->second.frames.size(), 2u);
    EXPECT_GE(s.animator("water").clips().begin()->second.frames.size(), 2u);
    EXPECT_EQ(s.alpha("Up"), 1.0f);
    EXPECT_EQ(s.alpha("Down"), 0.0f);
    for (const char* sound :
         {"tasksound", "tasksound2", "coolsound", "machinesound1", "machinesound", "clapsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"waterP", "Steam", "Hit1", "Hit3", "Hit4", "Line2"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
    ASSERT_TRUE(s.h.engine().camera());
}

TEST(Stage3, WholeStageRunsEveryStepInOrderAndNextLeadsToStage4) {
    GameManager& gm = GameManager::Instance();
    const std::array<int, 6> before = {gm.ColliderCount, gm.LeftCount, gm.RightCount,
                                       gm.BoriCount,     gm.BoriNum,   gm.DragNum};
    Stage3 s;
    s.playToNext();

    std::vector<std::string> expected = {"WaterbuttonTrue", "Button1", "WaterStop"};
    for (int i = 0; i < 7; ++i) expected.push_back("PotatoMove1");
    for (const char* step : {"UpButtontrue", "UpBtn", "PotatoMove2", "DownButtonTrue", "DownBtn",
                             "PotatoStop", "Camera1", "SteamButtonTrue", "Button2"})
        expected.push_back(step);
    for (int i = 0; i < 7; ++i) expected.push_back("PotatoMove3");
    for (const char* step : {"Step20", "next1", "play"}) expected.push_back(step);
    EXPECT_EQ(s.h.stepNames(), expected);

    auto lines = s.h.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " Next Button Comes in The Scene 3 ... Washing + Drying ");

    // "next" asks for scene 5 and silences the machine in that same frame, on this scene.
    const auto play = s.h.firstEvent("step", "name", "play");
    const auto stop = s.h.firstEvent("sound", "action", "stop");
    ASSERT_FALSE(stop.is_null());
    EXPECT_EQ(stop["name"], "machinesound");
    EXPECT_EQ(stop["frame"], play["frame"]);
    EXPECT_EQ(stop["scene"], kScene);
    bool requested = false;
    for (const auto& e : s.h.events()) {
        if (e["frame"] != play["frame"]) continue;
        if (e["ev"] == "scene_load" && e["index"] == kNextScene) requested = true;
        if (e["ev"] == "log" &&
            e["text"] == "Scene 5 is not available; returning to the main menu.")
            requested = true;
    }
    EXPECT_TRUE(requested) << "no request for scene 5 in the frame of play";
    EXPECT_NE(s.scene().index(), kScene);

    // The stage keeps its own counter and leaves the shared ones as they were.
    const std::array<int, 6> after = {gm.ColliderCount, gm.LeftCount, gm.RightCount,
                                      gm.BoriCount,     gm.BoriNum,   gm.DragNum};
    EXPECT_EQ(after, before);
}

// Each wait ends only with the press of its own button: every button is tapped in every phase
// (twice while it waits), and only the one whose step enabled it answers, once.
TEST(Stage3, NoButtonReactsBeforeItsStepEnablesItAndEachReactsOnce) {
    Stage3 s;
    s.h.runSeconds(0.5);
    s.tapEveryButton();
    EXPECT_TRUE(s.pressedSteps().empty());
    std::vector<std::string> pressed;
    for (const auto& row : kButtons) {
        SCOPED_TRACE(row.button);
        s.waitFor(row.enabledBy);
        EXPECT_EQ(s.alpha(row.arrow), 1.0f);
        EXPECT_TRUE(s.live(row.button));
        s.tapEveryButton();
        s.tap(row.button);
        pressed.push_back(row.step);
        EXPECT_EQ(s.pressedSteps(), pressed);
        EXPECT_EQ(s.alpha(row.arrow), 0.0f);
        EXPECT_FALSE(s.live(row.button));
        // Until the next button's step, nothing answers.
        s.h.runSeconds(0.3);
        s.tapEveryButton();
        EXPECT_EQ(s.pressedSteps(), pressed);
    }
    s.waitFor("PotatoMove3", 4);
    s.tapEveryButton();
    EXPECT_EQ(s.pressedSteps(), pressed);
    for (const auto& row : kButtons) EXPECT_FALSE(s.live(row.button)) << row.button;
}

// What each press plays, in order, in the frame of the press.
TEST(Stage3, EachPressPlaysItsParticlesThenItsSounds) {
    const std::map<std::string, std::vector<std::string>> effects = {
        {"Button1", {"particles waterP play", "particles Hit3 play", "sound tasksound play"}},
        {"UpBtn", {"particles Hit4 play", "sound tasksound2 play"}},
        {"DownBtn", {"particles Hit3 play", "sound tasksound play"}},
        {"Button2",
         {"particles Steam play", "particles Hit1 play", "sound coolsound play",
          "sound machinesound1 play"}},
    };
    Stage3 s;
    s.playTo("PotatoMove3");
    for (const auto& [step, want] : effects) {
        const auto press = s.h.firstEvent("step", "name", step);
        std::vector<std::string> got;
        for (const auto& e : s.h.events())
            if (e["frame"] == press["frame"] && (e["ev"] == "sound" || e["ev"] == "particles"))
                got.push_back(e["ev"].get<std::string>() + " " + e["name"].get<std::string>() +
                              " " + e["action"].get<std::string>());
        EXPECT_EQ(got, want) << step;
    }
    // The tap runs until the tub is full.
    const auto stop = s.h.firstEvent("particles", "action", "stop");
    EXPECT_EQ(stop["name"], "waterP");
    EXPECT_EQ(stop["t"], s.h.firstEvent("step", "name", "WaterStop")["t"]);
    EXPECT_NEAR(s.object("water").localScale().x, 1.0f, kNear);
    EXPECT_NEAR(s.object("water").localScale().y, 1.0f, kNear);
}

// Each step follows the one before after the stage's own delay (game time).
TEST(Stage3, StepsFollowEachOtherAfterTheirDelays) {
    struct Gap {
        const char* step;
        int nth;
        const char* after;
        int afterNth;
        double seconds;
    };
    const std::vector<Gap> gaps = {
        {"WaterStop", 1, "Button1", 1, 1.3 + 8},    {"PotatoMove1", 1, "WaterStop", 1, 1},
        {"PotatoMove1", 2, "PotatoMove1", 1, 3.6},  {"PotatoMove1", 7, "PotatoMove1", 6, 3.6},
        {"UpButtontrue", 1, "PotatoMove1", 7, 1},   {"PotatoMove2", 1, "UpBtn", 1, 0.3},
        {"DownButtonTrue", 1, "PotatoMove2", 1, 4}, {"Camera1", 1, "DownBtn", 1, 0.6},
        {"SteamButtonTrue", 1, "Camera1", 1, 2.2},  {"PotatoMove3", 1, "Button2", 1, 0.5},
        {"PotatoMove3", 2, "PotatoMove3", 1, 4.6},  {"PotatoMove3", 7, "PotatoMove3", 6, 4.6},
        {"Step20", 1, "PotatoMove3", 7, 1},         {"next1", 1, "Step20", 1, 1},
    };
    Stage3 s;
    s.playTo("next1");
    EXPECT_NEAR(s.timeOf("WaterbuttonTrue"), 1.0, kFrame / 2);
    for (const auto& g : gaps)
        EXPECT_NEAR(s.timeOf(g.step, g.nth) - s.timeOf(g.after, g.afterNth), g.seconds,
                    1.5 * kFrame)
            << g.step << " #" << g.nth << " after " << g.after << " #" << g.afterNth;
    EXPECT_EQ(s.object("scene3").get<scene3>()->counter, 0);
}

// The belt's surface runs from each run's first departure to its sixth arrival, and only then;
// the potatoes ride one after another to the washer and then out of the picture.
TEST(Stage3, BeltRunsOnlyWhileItCarriesAndPotatoesRideOneAfterAnother) {
    struct Run {
        const char* step;
        float x;
    };
    const std::array<Run, 2> runs = {{{"PotatoMove1", -2.91f}, {"PotatoMove3", 10.8f}}};
    Stage3 t;
    std::vector<std::pair<double, bool>> samples;
    auto sampleUntil = [&](const std::string& step, int nth) {
        while (t.count(step) < nth) {
            t.h.runFrames(1);
            // The engine's clock already reads the next frame's time.
            samples.emplace_back(t.h.engine().time() - kFrame, t.animator("belt").playing());
        }
    };
    for (const auto& row : kButtons) {
        sampleUntil(row.enabledBy, 1);
        t.tap(row.button);
    }
    sampleUntil("Step20", 1);
    // From the frame of the first departure up to (not including) the frame of the sixth
    // arrival, whose step stops the belt.
    auto carrying = [&](double time) {
        for (const auto& run : runs)
            if (time > t.timeOf(run.step, 1) - kFrame / 2 &&
                time < t.timeOf(run.step, 7) - kFrame / 2)
                return true;
        return false;
    };
    int running = 0;
    for (const auto& [time, playing] : samples) {
        EXPECT_EQ(playing, carrying(time)) << "at " << time;
        running += playing;
    }
    EXPECT_GT(running, 60 * 40);  // both runs together take more than 40 s
    // One potato at a time: when the next one leaves, the one before stands at the run's end.
    Stage3 u;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.step);
        for (int n = 1; n <= 6; ++n) {
            u.playTo(run.step, n + 1);
            const Vec3 at = u.world(potato(n));
            EXPECT_NEAR(at.x, run.x, kNear) << potato(n);
            EXPECT_NEAR(at.y, -2.223f, kNear) << potato(n);
            for (int k = n + 1; k <= 6; ++k)
                EXPECT_NE(u.world(potato(k)).x, run.x) << potato(k) << " went early";
        }
    }
}

// Same seed, same tumble; another seed or another play of the stage, another tumble; always
// inside the tub and different for every potato.
TEST(Stage3, TumblingTargetsStayInTheTubDifferPerPotatoAndPerPlay) {
    std::map<std::uint32_t, std::vector<Vec2>> bySeed;
    for (const std::uint32_t seed : {1u, 2u, 9u}) {
        Stage3 s(seed);
        bySeed[seed] = s.tumbleTargets();
        const auto& targets = bySeed[seed];
        std::set<std::pair<float, float>> distinct;
        for (int n = 1; n <= 6; ++n) {
            const Vec2 t = targets[n - 1];
            EXPECT_GE(t.x, -3.75f - kNear) << "seed " << seed << " " << tubPotato(n);
            EXPECT_LE(t.x, -1.95f + kNear) << "seed " << seed << " " << tubPotato(n);
            EXPECT_GE(t.y, -2.25f - kNear) << "seed " << seed << " " << tubPotato(n);
            EXPECT_LE(t.y, -0.65f + kNear) << "seed " << seed << " " << tubPotato(n);
            distinct.insert({std::round(t.x * 100), std::round(t.y * 100)});
        }
        EXPECT_EQ(distinct.size(), 6u) << "seed " << seed;

        // A second play of the stage in the same run draws fresh targets.
        s.replay();
        const auto again = s.tumbleTargets();
        for (int n = 0; n < 6; ++n)
            EXPECT_GT(glm::length(again[n] - targets[n]), 0.01f) << "seed " << seed << " replay";
    }
    for (int n = 0; n < 6; ++n) {
        EXPECT_GT(glm::length(bySeed[1][n] - bySeed[2][n]), 0.01f) << n;
        EXPECT_GT(glm::length(bySeed[2][n] - bySeed[9][n]), 0.01f) << n;
    }
    Stage3 same(2);
    const auto repeat = same.tumbleTargets();
    for (int n = 0; n < 6; ++n) EXPECT_NEAR(glm::length(repeat[n] - bySeed[2][n]), 0.0f, kNear);
}

TEST(Stage3, WhileWashingTheTubTumblesAndAfterDownItStandsStillAndHidden) {
    Stage3 s;
    s.playTo("UpButtontrue");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(s.alpha(tubPotato(n)), 1.0f) << tubPotato(n);
    s.playTo("DownButtonTrue");
    EXPECT_EQ(s.alpha("Up"), 0.0f);
    EXPECT_EQ(s.alpha("Down"), 1.0f);
    EXPECT_TRUE(s.animator("water").playing());
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(s.h.engine().tweens().isTweening(s.object(tubPotato(n)))) << tubPotato(n);

    s.playTo("PotatoStop");
    std::vector<Vec3> stopped;
    for (int n = 1; n <= 6; ++n) stopped.push_back(s.world(tubPotato(n)));
    EXPECT_EQ(s.alpha("Up"), 1.0f);
    EXPECT_EQ(s.alpha("Down"), 0.0f);
    EXPECT_FALSE(s.animator("water").playing());
    s.h.runSeconds(1.5);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(s.alpha(tubPotato(n)), 0.0f) << tubPotato(n);
        EXPECT_EQ(s.world(tubPotato(n)), stopped[n - 1]) << tubPotato(n);
        EXPECT_FALSE(s.h.engine().tweens().isTweening(s.object(tubPotato(n)))) << tubPotato(n);
    }
}

TEST(Stage3, CameraPansToTheSteamerAndEveryPotatoIsWashedBeforeItsSecondRun) {
    Stage3 s;
    s.playTo("SteamButtonTrue");
    const Vec3 camera = s.h.engine().camera()->gameObject().position();
    EXPECT_NEAR(camera.x, 4.8f, kNear);
    EXPECT_NEAR(camera.y, 0.0f, kNear);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(s.sprite(potato(n)).selected(), "") << potato(n);
    s.playTo("Button2");
    for (int n = 1; n <= 6; ++n) {
        s.waitFor("PotatoMove3", n);
        // Potato n leaves now: it is clean, and still at the washer.
        EXPECT_EQ(s.sprite(potato(n)).selected(), "washed") << potato(n);
        EXPECT_EQ(s.sprite(potato(n)).asset(), "art/stage3/potato_washed.svg");
        EXPECT_NEAR(s.world(potato(n)).x, -2.91f, kNear) << potato(n);
    }
}

// Where things are at every window shape: what the steps bring in starts out of sight, every
// button and its arrow is on screen while it waits, the potatoes disappear into the washer and
// through the far wall, and "next" lands in view.
TEST(Stage3, LayoutWorksAtEveryWindowShape) {
    Stage3 s;
    s.h.runFrames(1);
    for (const auto& [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const ViewRect start = viewAt(s, w, h);
        for (int n = 1; n <= 6; ++n) EXPECT_TRUE(outside(spriteBox(s, potato(n)), start));
        EXPECT_TRUE(outside(spriteBox(s, "next"), start));
        for (const char* name : {"button1", "Arrow1", "Up", "Arrow2", "drum"})
            EXPECT_TRUE(inside(spriteBox(s, name), start)) << name;
    }
    // In the washer, a belt potato is hidden behind the drum, which the tub potatoes and the
    // water are drawn in front of.
    s.playTo("UpButtontrue");
    const Box drum = spriteBox(s, "drum");
    const Box p1 = spriteBox(s, potato(1));
    EXPECT_TRUE(p1.left >= drum.left && p1.right <= drum.right && p1.bottom >= drum.bottom &&
                p1.top <= drum.top);
    const int drumOrder = s.sprite("drum").sortingOrder();
    EXPECT_LT(s.sprite(potato(1)).sortingOrder(), drumOrder);
    EXPECT_GT(s.sprite(tubPotato(1)).sortingOrder(), drumOrder);
    EXPECT_GT(s.sprite("water").sortingOrder(), drumOrder);
    EXPECT_GT(s.sprite("washer").sortingOrder(), s.sprite("water").sortingOrder());

    s.playTo("PotatoMove3", 7);
    s.waitFor("next1");
    s.h.runSeconds(1.2);  // "next" lands
    const Box wall = spriteBox(s, "exitwall");
    for (const auto& [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const ViewRect panned = viewAt(s, w, h);
        for (const char* name : {"button2", "Arrow4", "next"})
            EXPECT_TRUE(inside(spriteBox(s, name), panned)) << name;
        for (int n = 1; n <= 6; ++n) {
            const Box b = spriteBox(s, potato(n));
            const bool behindWall = b.left >= wall.left && b.right <= wall.right &&
                                    b.bottom >= wall.bottom && b.top <= wall.top;
            EXPECT_TRUE(outside(b, panned) || behindWall) << potato(n);
        }
    }
    EXPECT_GT(s.sprite("exitwall").sortingOrder(), s.sprite(potato(1)).sortingOrder());
    EXPECT_NEAR(s.world("next").x, 8.55f, kNear);
    EXPECT_NEAR(s.world("next").y, 1.036f, kNear);
}

// Seconds of the stage that its own steps take, the child's time left out: 1 s to the tap;
// 1.3 + 8 s of filling, 1 s, six potatoes of 3.6 s and 1 s to "Up"; 0.3 + 4 s of tumbling to
// "Down"; 0.6 + 2.2 s of panning to the steam button; 0.5 s, six potatoes of 4.6 s, 1 s to the
// tail and 1 s to the "next" button.
constexpr double kStageScript =
    1.0 + (9.3 + 1.0 + 6 * 3.6 + 1.0) + 4.3 + 2.8 + (0.5 + 6 * 4.6 + 1.0 + 1.0);
// "next" can be tapped once on screen, during its 1 s slide in.
constexpr double kNextArrival = 1.0;

// The self-playing child finishes the stage from what it sees, with and without mistakes, in
// the stage's own time plus its reactions and finger time.
TEST(Stage3, TheChildFinishesTheStage) {
    for (const double mistakes : {0.0, 0.3}) {
        for (const std::uint32_t seed : {1u, 4u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", mistakes " + std::to_string(mistakes));
            Stage3 s(seed);
            Autoplay child(AutoplaySettings{seed, mistakes, FinaleChoice::Replay});
            const bool left = testing::driveUntil(
                s.h.engine(), child, [&] { return s.scene().index() != kScene; }, 300.0);
            ASSERT_TRUE(left) << "the child got stuck at " << s.h.stepNames().back();
            EXPECT_EQ(s.pressedSteps(),
                      (std::vector<std::string>{"Button1", "UpBtn", "DownBtn", "Button2", "play"}));
            const bool loaded = !s.h.eventsOf("scene_load").empty() &&
                                s.h.eventsOf("scene_load").back()["index"] == kNextScene;
            // Until stage 4 exists, its absence is the one fault.
            EXPECT_EQ(s.h.engine().errorCount(), loaded ? 0u : 1u);
            if (mistakes > 0.0) continue;
            const AutoplayStats& st = child.stats();
            EXPECT_EQ(st.hinted, 4);
            EXPECT_EQ(st.mistakes, 0);
            const double elapsed = s.timeOf("play");
            const double slack = 0.5 + 0.01 * kStageScript;
            EXPECT_GE(elapsed, kStageScript - kNextArrival - slack);
            EXPECT_LE(elapsed, kStageScript + st.reactionSeconds + st.handSeconds + slack);
        }
    }
}

// A minute of random taps, presses, drags and back keys (never on "next") neither breaks the
// stage nor lets it skip a step; then the child still finishes it.
TEST(Stage3, RandomInputThenTheChildStillFinishes) {
    for (const std::uint32_t seed : {3u, 11u, 27u}) {
        SCOPED_TRACE("monkey seed " + std::to_string(seed));
        Stage3 s(seed);
        Engine& engine = s.h.engine();
        auto left = [&] { return engine.scene().index() != kScene; };
        Monkey monkey(seed, {"yes", "next"});
        testing::driveUntil(engine, monkey, left, 60.0);
        monkey.liftFinger(engine);
        EXPECT_GT(monkey.events(), 20);
        Autoplay child(AutoplaySettings{seed, 0.0, FinaleChoice::Replay});
        ASSERT_TRUE(left() || testing::driveUntil(engine, child, left, 300.0))
            << "soft lock at " << s.h.stepNames().back();
        // Every press went to a button while its step had it enabled, in the stage's order.
        EXPECT_EQ(s.pressedSteps(),
                  (std::vector<std::string>{"Button1", "UpBtn", "DownBtn", "Button2", "play"}));
        std::size_t faults = 0;
        for (const auto& e : s.h.eventsOf("error"))
            faults += e["text"].get<std::string>().find("scene 5") == std::string::npos;
        EXPECT_EQ(faults, 0u);
        EXPECT_TRUE(s.h.eventsOf("quit").empty());
    }
}

// A scene file that lacks what the stage cannot go on without gets one clear message naming
// the scene and every missing object; the complete scene gets none.
TEST(Stage3, ASceneWithoutTheObjectsTheStageNeedsIsReportedOnce) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("spud-stage3-missing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(testing::gameDataDir() / "assets", dir / "assets");
    fs::create_directory_symlink(testing::gameDataDir() / "scenes" / "pieces",
                                 dir / "scenes" / "pieces");
    auto scene = nlohmann::json::parse(
        testing::readFile(testing::gameDataDir() / "scenes" / "4-stage3.json"));
    auto& objects = scene["objects"];
    const std::set<std::string> drop = {"p3", "Down", "Main Camera"};
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const auto& o) { return drop.count(o["name"]); }),
                  objects.end());
    std::ofstream(dir / "scenes" / "4-stage3.json") << scene.dump(1);

    Harness broken(dir);
    ASSERT_TRUE(broken.load(kScene));
    broken.runFrames(2);
    const auto errors = broken.eventsOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["text"],
              "scene3: scene 4 (scenes/4-stage3.json) lacks \"Down\", \"p3\", a camera, without which the stage cannot be "
              "played to its end");
    fs::remove_all(dir);

    Stage3 whole;
    whole.h.runFrames(2);
    EXPECT_TRUE(whole.h.eventsOf("error").empty());
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage3, PlayScriptTakesTheStageToTheNextButton) {
    const testing::ScriptRun run = testing::playScript(kScene, "stage3_play.txt", 76);
    EXPECT_EQ(run.stepsVia("button"),
              (std::vector<std::string>{"Button1", "UpBtn", "DownBtn", "Button2", "play"}))
        << run.output.substr(0, 2000);
}

}  // namespace
}  // namespace spud
