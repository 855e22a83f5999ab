// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 1 played headless on its real scene file, with the child's finger driven through the
// pointer, and checked on the event trace and on where things land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "stages/stage1/scene1.h"
#include "stages/stage1/showel_zone.h"
#include "stages/stage1/water_zone.h"
#include "support/harness.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::operator+;
using testing::repeat;

using testing::Harness;

constexpr float kNear = 1e-3f;

struct Stage1 : testing::StageProbe {
    Stage1() { EXPECT_TRUE(h.load(2)); }

    Vec3 hole(int n) { return world("dig" + std::to_string(n)); }

    void waitFor(const std::string& step, int times) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, 60.0))
            << "step " << step << " did not run " << times << " times";
    }

    // The finger, in world points.
    void fingerDown(Vec3 at) { h.engine().pointer().fingerDown(screen(at)); }
    void fingerMove(Vec3 at) { h.engine().pointer().fingerMove(screen(at)); }
    void fingerUp() { h.engine().pointer().fingerUp(); }
    Vec2 screen(Vec3 at) { return Vec2(h.engine().worldToScreen(Vec3(at.x, at.y, 0.0f))); }

    // Takes hold of the object at its collider's centre and moves the finger evenly over
    // `seconds` so that the object's position travels to `to`; lifts in the next frame.
    void drag(const std::string& name, Vec3 to, double seconds = 0.5) {
        GameObject& o = object(name);
        auto* box = o.get<BoxCollider>();
        ASSERT_TRUE(box);
        const auto corners = box->worldCorners();
        const Vec3 grab((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0);
        const Vec3 start = o.position();
        const Vec3 end = grab + (to - start);
        fingerDown(grab);
        h.runFrames(1);
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            fingerMove(grab + (end - grab) * (static_cast<float>(i) / frames));
            h.runFrames(1);
        }
        fingerUp();
        h.runFrames(1);
    }
    void tap(const std::string& name) {
        auto* box = object(name).get<BoxCollider>();
        ASSERT_TRUE(box);
        const auto c = box->worldCorners();
        fingerDown(Vec3((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0));
        h.runFrames(1);
        fingerUp();
        h.runFrames(1);
    }

    // Takes hold of a tool at a point of its own (in the tool's frame, as drawn) and moves the
    // finger evenly to `finger` over `seconds`; lifts in the next frame.
    void dropHeldAt(const std::string& tool, Vec2 grabLocal, Vec3 finger, double seconds = 0.5) {
        const Vec3 grab(object(tool).worldMatrix() * glm::vec4(grabLocal, 0.0f, 1.0f));
        fingerDown(grab);
        h.runFrames(1);
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            fingerMove(grab + (finger - grab) * (static_cast<float>(i) / frames));
            h.runFrames(1);
        }
        fingerUp();
        h.runFrames(1);
    }

    // Where the shovel's grip goes so that its blade is over hole n, and where the can's
    // heel goes so that its spout zone is over it.
    Vec3 shovelOver(int n) { return hole(n) + Vec3(1.05f, 1.65f, 0); }
    Vec3 canOver(int n) {
        const Vec3 zone = world("WaterCollider") - world("water");
        return hole(n) - zone + Vec3(0, 0.4f, 0);  // the zone's box hangs 0.4 below the spout
    }

    void digHole(int n) {
        waitFor("ShowelDrag", n);
        drag("showel", shovelOver(n));
        waitFor("ShowelMoveBack", n);
    }
    void sowHole(int n) {
        waitFor("ManShow2", n);
        tap("arm");
        waitFor("SeedSeedha", n);
    }
    void waterHole(int n) {
        waitFor("WaterDrag", n);
        drag("water", canOver(n));
        waitFor("WaterBack", n);
    }
    void digAll() {
        for (int n = 1; n <= 5; ++n) digHole(n);
    }
    void sowAll() {
        for (int n = 1; n <= 5; ++n) sowHole(n);
    }
    void waterAll() {
        for (int n = 1; n <= 5; ++n) waterHole(n);
    }

    // Step names, leaving out the cloud steps that come whenever a cloud arrives.
    std::vector<std::string> stageSteps() {
        std::vector<std::string> out;
        for (const auto& s : h.stepNames())
            if (s != "cd1" && s != "cd2") out.push_back(s);
        return out;
    }
};

// Every object the stage's steps, zones and handles name is in the scene with what they use.
TEST(Stage1, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage1 s;
    EXPECT_TRUE(s.object("scene1").get<scene1>());
    EXPECT_TRUE(s.object("ShowelCollider").get<ShowelCollider>());
    EXPECT_TRUE(s.object("WaterCollider").get<WaterCollider>());
    for (const char* zone : {"ShowelCollider", "WaterCollider"})
        EXPECT_TRUE(s.object(zone).get<BoxCollider>()) << zone;
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        EXPECT_EQ(s.object("dig" + k).tag(), "dig");
        EXPECT_TRUE(s.object("dig" + k).get<BoxCollider>());
        for (const std::string item : {"dig", "mud", "seed", "plant"})
            EXPECT_TRUE(spriteOf(s.object(item + k))) << item << k;
    }
    for (const char* sprite : {"showel", "water", "man", "man2", "arm", "Arrow", "Arrow1", "Arrow2",
                               "Arrow6", "cloud1", "cloud2", "next"})
        EXPECT_TRUE(spriteOf(s.object(sprite))) << sprite;
    for (const char* grabbed : {"showel", "water"})
        EXPECT_TRUE(s.object(grabbed).get<BoxCollider>()) << grabbed;
    ASSERT_TRUE(s.object("man").get<Animator>());
    EXPECT_GE(s.object("man").get<Animator>()->clips().begin()->second.frames.size(), 4u);
    EXPECT_EQ(s.object("arm").get<Button>()->step(), "ArmBtn");
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (const char* sound : {"click", "tasksound", "tasksound1", "tasksound2", "watersound",
                              "niceworksound", "clapsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"spiral1", "spiral2", "Hit1", "Hit4", "waterP", "Line1"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
    // The steps take hole coordinates as world targets: the holes, the tools and the
    // controller's object share one frame at the origin.
    for (const char* common :
         {"scene1", "dig1", "dig2", "dig3", "dig4", "dig5", "showel", "water", "man"})
        EXPECT_EQ(s.object(common).parent(), nullptr) << common;
    EXPECT_EQ(s.world("scene1"), Vec3(0.0f));
}

TEST(Stage1, WholeStageRunsEveryStepInOrderAndNextLeadsToStage2) {
    Stage1 s;
    s.digAll();
    s.sowAll();
    s.waterAll();
    s.waitFor("next1", 1);
    s.h.runSeconds(1.5);  // the button lands
    s.tap("next");
    s.h.runFrames(2);

    const std::vector<std::string> expected =
        repeat(5, {"ShowelIn", "ShowelDrag", "ShowelRotate", "MudMove", "ShowelRotateBack",
                   "ShowelMoveBack"}) +
        std::vector<std::string>{"ShowelIn", "ShowelOut"} +
        repeat(5, {"ManIn", "ManShow2", "ArmBtn", "SeedMove", "SeedSeedha"}) +
        std::vector<std::string>{"ManIn", "ManOut", "ManStop"} +
        repeat(5, {"WaterIn", "WaterDrag", "WaterRotate", "WaterParticlesPlay", "WaterSeedha",
                   "WaterBack"}) +
        std::vector<std::string>{"WaterIn", "WaterOut", "Harvest"} + repeat(6, {"PlantGrow"}) +
        std::vector<std::string>{"Step20", "next1", "play"};
    EXPECT_EQ(s.stageSteps(), expected);

    const std::vector<std::string> logs =
        repeat(5, {" Showel  And Dig  Collision "}) +
        std::vector<std::string>{"Showel Out From Scene  ", " Man Out from Scene  ",
                                 " Water Can In "} +
        repeat(5, {" Water  And Dig  Collision ... Watering "}) +
        std::vector<std::string>{" Water Out from Scene ", " Harvest Startss ",
                                 " Next Button Comes in the Scene 1  ... Punjab di Dharti Sona "
                                 "ugley ... ... Kisaaan Khush Haal"};
    auto lines = s.h.logLines();
    ASSERT_GE(lines.size(), logs.size());
    lines.resize(logs.size());  // a missing stage 2 adds the engine's own notice after these
    EXPECT_EQ(lines, logs);

    // "next" asks for scene 3: it is loaded, or, while stage 2 is not built, reported missing.
    bool requested = false;
    for (const auto& e : s.h.events()) {
        if (e["ev"] == "scene_load" && e["index"] == 3) requested = true;
        if (e["ev"] == "log" && e["text"].get<std::string>().rfind("Scene 3 ", 0) == 0)
            requested = true;
    }
    EXPECT_TRUE(requested);
    EXPECT_EQ(s.h.engine().errorCount() > 0, !requested || s.h.engine().scene().index() != 3);
}

TEST(Stage1, NothingIsDraggableBeforeTheShovelArrives) {
    Stage1 s;
    s.h.runFrames(2);
    EXPECT_FALSE(s.colliderOn("showel"));
    EXPECT_FALSE(s.colliderOn("arm"));
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(s.colliderOn("dig" + std::to_string(n))) << n;
    s.waitFor("ShowelDrag", 1);
    EXPECT_TRUE(s.colliderOn("showel"));
    EXPECT_TRUE(s.colliderOn("dig1"));
    EXPECT_FALSE(s.colliderOn("dig2"));
    EXPECT_EQ(s.alpha("Arrow1"), 1.0f);
}

TEST(Stage1, ShovelDroppedShortOfTheHoleGoesHomeAndTheHoleStaysReady) {
    Stage1 s;
    s.waitFor("ShowelDrag", 1);
    s.drag("showel", Vec3(2.0f, 1.0f, 0));  // the blade stays well above the row of holes
    s.h.runFrames(1);
    EXPECT_EQ(s.count("ShowelRotate"), 0);
    const Vec3 home = s.world("showel");
    EXPECT_NEAR(home.x, 4.0f, kNear);
    EXPECT_NEAR(home.y, 1.8f, kNear);
    EXPECT_EQ(s.alpha("Arrow1"), 1.0f);
    EXPECT_EQ(s.alpha("Arrow"), 0.0f);
    EXPECT_TRUE(s.colliderOn("dig1"));
    EXPECT_EQ(s.object("dig1").tag(), "dig");
    EXPECT_EQ(GameManager::Instance().ColliderCount, 1);

    // The same hole is still the one to dig.
    s.drag("showel", s.shovelOver(1));
    EXPECT_EQ(s.count("ShowelRotate"), 1);
    EXPECT_EQ(s.object("dig1").tag(), "Untagged");
}

TEST(Stage1, DraggingOverAHoleThatIsNotCurrentDoesNothing) {
    Stage1 s;
    s.waitFor("ShowelDrag", 1);
    for (int n : {2, 3, 4, 5}) {
        s.drag("showel", s.shovelOver(n));
        s.h.runFrames(1);
        EXPECT_EQ(s.count("ShowelRotate"), 0) << "hole " << n;
        EXPECT_EQ(s.object("dig" + std::to_string(n)).tag(), "dig");
        EXPECT_FLOAT_EQ(s.alpha("dig" + std::to_string(n)), 0.3f);
        EXPECT_NEAR(s.world("showel").x, 4.0f, kNear);
    }
    EXPECT_TRUE(s.h.logLines().empty());
}

// Each hole's mud lands beside it, upright, and its blade sat in the hole while digging.
TEST(Stage1, DiggingSetsTheBladeInTheHoleAndLeavesTheMudBesideIt) {
    Stage1 s;
    for (int n = 1; n <= 5; ++n) {
        s.waitFor("ShowelDrag", n);
        s.drag("showel", s.shovelOver(n));
        ASSERT_EQ(s.count("ShowelRotate"), n);
        const Vec3 hole = s.hole(n);
        const Vec3 blade = s.world("ShowelCollider");
        EXPECT_LT(std::abs(blade.x - hole.x), 0.65f) << "hole " << n;
        EXPECT_LT(std::abs(blade.y - hole.y), 0.5f) << "hole " << n;
        const std::string mud = "mud" + std::to_string(n);
        EXPECT_EQ(s.alpha(mud), 1.0f);
        EXPECT_EQ(s.order(mud), 101);
        s.waitFor("ShowelMoveBack", n);
        const Vec3 lump = s.world(mud);
        EXPECT_NEAR(lump.x, hole.x - 0.7f, kNear);
        EXPECT_NEAR(lump.y, hole.y + 0.7f, kNear);
        EXPECT_EQ(s.order(mud), 12);
        s.h.runSeconds(0.3);
        EXPECT_NEAR(std::fmod(s.object(mud).eulerAngles().z + 360.0f, 360.0f), 0.0f, kNear);
        EXPECT_EQ(s.alpha("dig" + std::to_string(n)), 1.0f);
    }
    s.waitFor("ShowelOut", 1);
    EXPECT_EQ(s.count("ShowelIn"), 6);
    EXPECT_EQ(GameManager::Instance().ColliderCount, 0);
}

TEST(Stage1, FarmerTurnsFromTheFourthSowingOnAndSeedsLandInTheirHoles) {
    Stage1 s;
    s.digAll();
    for (int n = 1; n <= 5; ++n) {
        s.waitFor("ManIn", n);
        const Vec3 scale = s.object("man").localScale();
        EXPECT_EQ(scale, n < 4 ? Vec3(1, 1, 1) : Vec3(-1, 1, 1)) << "hole " << n;
        if (n == 4) {
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.order("seed" + std::to_string(k)), 49);
        }
        s.waitFor("ManShow2", n);
        s.tap("arm");
        s.tap("arm");  // one throw per hole: the second tap finds the arm switched off
        EXPECT_EQ(s.count("ArmBtn"), n);
        s.waitFor("SeedMove", n);
        // The seed grows as it flies, never turning over, whichever way the farmer faces.
        GameObject& flying = s.object("seed" + std::to_string(n));
        while (s.count("SeedSeedha") < n) {
            EXPECT_GT(flying.lossyScale().x, 0.0f) << "hole " << n;
            s.h.runFrames(1);
        }
        const Vec3 seed = s.world("seed" + std::to_string(n));
        EXPECT_NEAR(seed.x, s.hole(n).x, kNear);
        EXPECT_NEAR(seed.y, s.hole(n).y + 0.1f, kNear);
        EXPECT_EQ(s.object("seed" + std::to_string(n)).parent(), &s.object("scene1"));
    }
    // One tap per hole: the arm is off until the farmer stands at the next hole.
    EXPECT_FALSE(s.colliderOn("arm"));
    s.waitFor("ManStop", 1);
    EXPECT_EQ(s.object("man").localScale(), Vec3(-1, 1, 1));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(s.object("dig" + std::to_string(n)).tag(), "dig");
}

struct WateringCase {
    int hole;
    float side;  // can beside the hole: -1 left, +1 right
    float scaleX;
    float tilt;
};

TEST(Stage1, HolesThreeAndFourAreWateredFromTheRightMirroredAndTiltedTo55) {
    const std::vector<WateringCase> cases = {{1, -1, 0.45f, -45},
                                             {2, -1, 0.45f, -45},
                                             {3, 1, -0.45f, 55},
                                             {4, 1, -0.45f, 55},
                                             {5, -1, 0.45f, -45}};
    Stage1 s;
    s.digAll();
    s.sowAll();
    for (const auto& c : cases) {
        s.waitFor("WaterDrag", c.hole);
        s.drag("water", s.canOver(c.hole));
        ASSERT_EQ(s.count("WaterRotate"), c.hole);
        const Vec3 hole = s.hole(c.hole);
        GameObject& can = s.object("water");
        EXPECT_NEAR(can.localPosition().x, hole.x + 2 * c.side, kNear) << "hole " << c.hole;
        EXPECT_NEAR(can.localPosition().y, hole.y + 1.5f, kNear);
        EXPECT_EQ(can.localScale(), Vec3(c.scaleX, 0.45f, 1));
        s.waitFor("WaterParticlesPlay", c.hole);
        EXPECT_NEAR(std::remainder(can.eulerAngles().z - c.tilt, 360.0f), 0.0f, 0.01f);
        // The water leaves the spout over the hole.
        const Vec3 spout = s.world("waterP");
        EXPECT_LT(std::abs(spout.x - hole.x), 0.6f) << "hole " << c.hole;
        EXPECT_GT(spout.y, hole.y + 0.5f);
        s.waitFor("WaterBack", c.hole);
        EXPECT_EQ(s.object("dig" + std::to_string(c.hole)).tag(), "Untagged");
    }
}

// A four-year-old holds a tool wherever the finger lands on it and lets go with the finger on
// the hole: the drop must take, whatever part was held. Grab points are in the tool's own
// frame: the shovel's from its grip (shaft down-left to the blade), the can's from its heel.
// Each row plays the stage once, digging with the shovel held one way and watering with the
// can held another.
struct Grab {
    const char* part;
    Vec2 at;
};

struct GrabCase {
    Grab shovel;
    Grab can;
};

const GrabCase kGrabCases[] = {
    {{"handle end", {0.0f, 0.0f}}, {"handle", {0.49f, 2.24f}}},
    {{"middle of the shaft", {-0.57f, -0.44f}}, {"body", {0.82f, 0.82f}}},
    {{"blade", {-1.28f, -0.98f}}, {"spout", {1.96f, 0.98f}}},
};

// Plays the stage through with both tools held as the case says and the finger let go at
// hole + across. False at the first hole a drop misses.
bool playHoldingAt(const GrabCase& c, float across) {
    Stage1 s;
    for (int n = 1; n <= 5; ++n) {
        s.waitFor("ShowelDrag", n);
        s.dropHeldAt("showel", c.shovel.at, s.hole(n) + Vec3(across, 0, 0));
        if (s.count("ShowelRotate") < n) {
            ADD_FAILURE() << "hole " << n << " not dug with the shovel held by the "
                          << c.shovel.part;
            return false;
        }
        s.waitFor("ShowelMoveBack", n);
    }
    s.sowAll();
    for (int n = 1; n <= 5; ++n) {
        s.waitFor("WaterDrag", n);
        s.dropHeldAt("water", c.can.at, s.hole(n) + Vec3(across, 0, 0));
        if (s.count("WaterRotate") < n) {
            ADD_FAILURE() << "hole " << n << " not watered with the can held by the " << c.can.part;
            return false;
        }
        s.waitFor("WaterBack", n);
    }
    EXPECT_EQ(s.h.engine().errorCount(), 0u);
    return true;
}

TEST(Stage1, ADropWithTheFingerOnTheHoleTakesWhateverPartOfTheToolIsHeld) {
    // The finger on the hole's middle and towards either end of it.
    for (const float across : {-0.4f, 0.0f, 0.4f})
        for (const GrabCase& c : kGrabCases) {
            SCOPED_TRACE(std::string("finger at hole + ") + std::to_string(across));
            playHoldingAt(c, across);
        }
}

TEST(Stage1, WaterPoursForTwoSecondsFromTheEndOfTheTilt) {
    Stage1 s;
    s.digAll();
    s.sowAll();
    for (int n = 1; n <= 5; ++n) {
        s.waterHole(n);
        const double zone = s.timeOf("step", "WaterRotate", n);
        const double pour = s.timeOf("particles", "waterP", n, "play");
        const double stop = s.timeOf("particles", "waterP", n, "stop");
        EXPECT_NEAR(pour - zone, 0.8, 1.5 / 60) << "hole " << n;
        EXPECT_NEAR(stop - pour, 2.0, 1.5 / 60) << "hole " << n;
        EXPECT_EQ(s.timeOf("sound", "watersound", n, "play"), pour);
        EXPECT_EQ(s.timeOf("sound", "watersound", n, "stop"), stop);
        EXPECT_EQ(s.timeOf("particles", "Hit1", n, "play"), stop);
        EXPECT_EQ(s.timeOf("sound", "niceworksound", n, "play"), stop);
    }
}

TEST(Stage1, PlantsGrowOneAfterAnotherWithSixCelebrationsThenTheTail) {
    Stage1 s;
    s.digAll();
    s.sowAll();
    s.waterAll();
    s.waitFor("Step20", 1);
    const double harvest = s.timeOf("step", "Harvest");
    int spirals = 0, chimes = 0;
    double last = 0;
    for (const auto& e : s.h.events()) {
        if (e["t"].get<double>() < harvest) continue;
        if (e["ev"] == "particles" && e["name"] == "spiral1" && e["action"] == "play") {
            ++spirals;
            last = e["t"].get<double>();
        }
        if (e["ev"] == "sound" && e["name"] == "tasksound2" && e["action"] == "play") ++chimes;
    }
    EXPECT_EQ(spirals, 6);
    EXPECT_EQ(chimes, 6);
    EXPECT_NEAR(s.timeOf("step", "Step20") - last, 0.5, 1.5 / 60);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_NEAR(s.timeOf("step", "PlantGrow", n + 1) - s.timeOf("step", "PlantGrow", n), 3.0,
                    1.5 / 60);
        const std::string p = std::to_string(n);
        EXPECT_NEAR(s.object("plant" + p).localScale().x, 0.4f, kNear);
        EXPECT_NEAR(s.object("seed" + p).localScale().x, 0.1f, kNear);
    }
    EXPECT_EQ(GameManager::Instance().ColliderCount, 0);
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage1, PlayScriptTakesTheStageToTheNextButton) {
    const testing::ScriptRun run =
        testing::playScript(sequence::stageScene(1), "stage1_play.txt", 104);
    EXPECT_EQ(run.times("ShowelRotate"), 5) << run.output.substr(0, 2000);
    EXPECT_EQ(run.times("ArmBtn"), 5);
    EXPECT_EQ(run.times("WaterRotate"), 5);
    EXPECT_EQ(run.times("PlantGrow"), 6);
    ASSERT_FALSE(run.steps.empty());
    EXPECT_EQ(run.steps.back(), "play");
}

}  // namespace
}  // namespace spud
