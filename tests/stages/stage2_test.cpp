// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 2 played headless on its real scene file, the child's finger driven through the pointer,
// and checked on the event trace and on where things land.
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
#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "stages/stage2/sack_zone.h"
#include "stages/stage2/scene2.h"
#include "stages/stage2/truck_zone.h"
#include "support/harness.h"
#include "support/process.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::Harness;

constexpr int kScene = sequence::stageScene(2);
constexpr float kNear = 1e-3f;
constexpr double kFrame = 1.0 / 60;

const std::vector<int> kLeftPlants = {5, 6, 7, 8, 9, 10};
const std::vector<int> kRightPlants = {1, 2, 3, 4};

std::string plant(int n) {
    return "plant" + std::to_string(n);
}
bool isLeft(int n) {
    return n >= 5;
}

// Every run starts as a fresh game would: the counters this stage reads at 0.
void resetCounters() {
    GameManager& g = GameManager::Instance();
    g.LeftCount = g.RightCount = g.BoriCount = 0;
}

struct Stage2 : testing::StageProbe {
    Stage2() {
        resetCounters();
        EXPECT_TRUE(h.load(kScene));
    }
    ~Stage2() { resetCounters(); }

    bool hasHandle(const std::string& name) { return object(name).get<DragHandle>() != nullptr; }
    Vec2 boxCentre(const std::string& name) {
        const auto c = object(name).get<BoxCollider>()->worldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    // A point on the object's box: (fx, fy) from -1 to 1 across its width and height.
    Vec2 onBox(const std::string& name, float fx, float fy) {
        const auto c = object(name).get<BoxCollider>()->worldCorners();
        const Vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
        return (lo + hi) * 0.5f + (hi - lo) * 0.5f * Vec2(fx, fy);
    }
    // The middle of a sack's open mouth, just below its front rim.
    Vec2 mouthOf(int sack) {
        const std::string bag = "bori" + std::to_string(sack);
        return Vec2(boxCentre(bag).x, world(bag).y + 0.2f);
    }

    void waitFor(const std::string& step, int times = 1) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, 60.0))
            << "step " << step << " did not run " << times << " times";
    }
    double timeOf(const std::string& kind, const std::string& key, const std::string& value,
                  int nth = 1, const std::string& action = "") {
        int seen = 0;
        for (const auto& e : h.events()) {
            if (e["ev"] != kind || e[key] != value) continue;
            if (!action.empty() && e["action"] != action) continue;
            if (++seen == nth) return e["t"].get<double>();
        }
        ADD_FAILURE() << "no " << kind << " " << value << " #" << nth << " " << action;
        return -1;
    }
    double stepTime(const std::string& step, int nth = 1) {
        return timeOf("step", "name", step, nth);
    }

    void fingerDown(Vec2 at) { h.engine().pointer().fingerDown(screen(at)); }
    void fingerMove(Vec2 at) { h.engine().pointer().fingerMove(screen(at)); }
    void fingerUp() { h.engine().pointer().fingerUp(); }
    Vec2 screen(Vec2 at) { return Vec2(h.engine().worldToScreen(Vec3(at, 0.0f))); }

    // Takes hold of the object at `grab`, moves the finger evenly to `to` over `seconds`, and
    // lifts it in the next frame.
    void dragFinger(Vec2 grab, Vec2 to, double seconds = 0.5) {
        fingerDown(grab);
        h.runFrames(1);
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            fingerMove(grab + (to - grab) * (static_cast<float>(i) / frames));
            h.runFrames(1);
        }
        fingerUp();
        h.runFrames(1);
    }
    // Grabs a plant by the middle of its box and brings the finger to the mouth of a sack.
    void dropPlant(int n, int sack) { dragFinger(boxCentre(plant(n)), mouthOf(sack)); }
    void fillSacks(const std::vector<int>& order) {
        for (int n : order) dropPlant(n, isLeft(n) ? 1 : 2);
    }
    void fillSacks() { fillSacks({5, 6, 7, 8, 9, 10, 1, 2, 3, 4}); }
    // From the start to the sacks' drag handles: every plant in its sack, the handles on.
    void untilSacksDrag() {
        waitFor("RightDrag");
        h.runFrames(1);  // the plants' handles start
        fillSacks();
        waitFor("BoriDrag2");
        h.runFrames(1);
    }
    // Grabs a sack by the middle and brings the finger to where the hint arrow points.
    void loadSack(int sack) {
        const std::string bag = "bori" + std::to_string(sack);
        const Vec2 grab = boxCentre(bag);
        const Vec2 target = Vec2(world("TruckCollider")) + Vec2(-1.0f, 0.0f);
        dragFinger(grab, target + (grab - Vec2(world(bag))));
    }

    // Step names without the clouds' steps, which come whenever a cloud arrives.
    std::vector<std::string> stageSteps() {
        std::vector<std::string> out;
        for (const auto& s : h.stepNames())
            if (s != "cd1" && s != "cd2") out.push_back(s);
        return out;
    }
};

// Every object the steps, zones and handles name is there, with what they use of it.
TEST(Stage2, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage2 s;
    EXPECT_TRUE(s.object("scene2").get<scene2>());
    EXPECT_TRUE(s.object("LeftCollider").get<LeftCollider>());
    EXPECT_TRUE(s.object("RightCollider").get<RightCollider>());
    EXPECT_TRUE(s.object("TruckCollider").get<TruckCollider>());
    for (const char* zone : {"LeftCollider", "RightCollider", "TruckCollider"})
        EXPECT_TRUE(s.colliderOn(zone)) << zone;
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(s.object(plant(n)).tag(), isLeft(n) ? "left" : "right") << n;
        EXPECT_TRUE(s.colliderOn(plant(n))) << n;
        EXPECT_TRUE(spriteOf(s.object(plant(n)))) << n;
    }
    for (const char* sack : {"bori1", "bori2"}) {
        EXPECT_EQ(s.object(sack).tag(), "bori");
        ASSERT_TRUE(s.object(sack).get<BoxCollider>()) << sack;
        EXPECT_FALSE(s.colliderOn(sack)) << sack;
    }
    EXPECT_EQ(s.object("borif1").parent(), &s.object("bori1"));
    EXPECT_EQ(s.object("borif2").parent(), &s.object("bori2"));
    for (const char* wheel : {"tyre1", "tyre2", "tyre3"})
        EXPECT_EQ(s.object(wheel).parent(), &s.object("truck")) << wheel;
    for (const char* sprite :
         {"borif1", "borif2", "truck", "Arrow", "Arrow1", "Arrow2", "cloud1", "cloud2", "next"})
        EXPECT_TRUE(spriteOf(s.object(sprite))) << sprite;
    for (const char* hidden : {"Arrow", "Arrow1", "Arrow2"}) EXPECT_EQ(s.alpha(hidden), 0.0f);
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (const char* sound :
         {"click", "tasksound", "tasksound2", "didsound", "trucksound", "goodsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"Hit3", "Hit4", "Hit5", "spiral3"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
    // The zones take local positions of the sacks and of the truck's zone as world points: all
    // of them, and the plants, sit at the top level, where local and world agree.
    for (const char* top : {"bori1", "bori2", "TruckCollider", "LeftCollider", "RightCollider"})
        EXPECT_EQ(s.object(top).parent(), nullptr) << top;
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(s.object(plant(n)).parent(), nullptr) << n;
}

// Where things stand before anything moves: the truck waits outside even the widest view, and
// nothing at rest touches a zone that could take it.
TEST(Stage2, AtRestTheTruckIsOutOfSightAndNoItemTouchesAZone) {
    Stage2 s;
    // The widest view the game shows is 2.2:1, 6.6 units either side of the middle; the truck
    // waits on the right, facing the way it leaves, and backs in to the dock.
    const auto truck = s.object("truck").get<Sprite>();
    ASSERT_TRUE(truck);
    EXPECT_GT(s.world("truck").x - truck->pivot().x * truck->size().x, 6.6f);
    const std::vector<std::string> zones = {"LeftCollider", "RightCollider", "TruckCollider"};
    std::vector<std::string> items = {"bori1", "bori2"};
    for (int n = 1; n <= 10; ++n) items.push_back(plant(n));
    for (const auto& zone : zones) {
        const WorldBox z = s.object(zone).get<BoxCollider>()->worldBox();
        for (const auto& item : items) {
            // A sack stands in its own plants' zone, which never takes a sack.
            if ((item == "bori1" && zone == "LeftCollider") ||
                (item == "bori2" && zone == "RightCollider"))
                continue;
            // Plants wobble 5 degrees either way: allow a little room.
            const auto c = s.object(item).get<BoxCollider>()->worldCorners();
            const Vec2 lo = glm::min(c[0], c[2]) - Vec2(0.1f),
                       hi = glm::max(c[0], c[2]) + Vec2(0.1f);
            const WorldBox grown({lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)});
            EXPECT_FALSE(z.overlaps(grown)) << item << " touches " << zone;
        }
    }
    s.h.runSeconds(3.0);  // the plants wobble; nothing is taken
    EXPECT_TRUE(s.h.logLines().empty());
}

TEST(Stage2, WholeStageRunsEveryStepInOrderAndNextLeadsToStage3) {
    Stage2 s;
    s.untilSacksDrag();
    s.loadSack(1);
    s.loadSack(2);
    s.waitFor("next1");
    s.h.runSeconds(1.5);  // the button lands
    const Vec2 next = s.boxCentre("next");
    s.dragFinger(next, next, 0.0);

    const std::vector<std::string> expected = {
        "LeftDrag", "RightDrag", "TruckIn", "Resume1", "Dragg",  "Pause1", "BoriDrag1", "BoriDrag2",
        "TruckOut", "TruckOut1", "Resume1", "step20",  "Pause1", "next1",  "play"};
    EXPECT_EQ(s.stageSteps(), expected);

    std::vector<std::string> logs(6, " Left  And Left  Collision  ");
    logs.insert(logs.end(), 4, " Right  And Right  Collision  ");
    logs.insert(logs.end(), 2, " Bori  And Truck  Collision  ");
    logs.push_back(" Next Button Comes in the Scene 2 ... Loading ");
    auto lines = s.h.logLines();
    ASSERT_GE(lines.size(), logs.size());
    lines.resize(logs.size());  // while stage 3 is not built, the engine's notice follows
    EXPECT_EQ(lines, logs);

    // "next" asks for scene 4: loaded, or, while stage 3 is not built, reported missing.
    bool requested = false;
    for (const auto& e : s.h.events()) {
        if (e["ev"] == "scene_load" && e["index"] == 4) requested = true;
        if (e["ev"] == "log" && e["text"].get<std::string>().rfind("Scene 4 ", 0) == 0)
            requested = true;
    }
    EXPECT_TRUE(requested);
    // The counters this stage used are back at 0 for the stages after it and for a replay.
    const GameManager& g = GameManager::Instance();
    EXPECT_EQ(g.LeftCount, 0);
    EXPECT_EQ(g.RightCount, 0);
    EXPECT_EQ(g.BoriCount, 0);
    // Sounds and particles of each moment.
    const std::vector<std::pair<std::string, int>> plays = {
        {"tasksound", 6}, {"tasksound2", 4}, {"didsound", 2}, {"goodsound", 1}, {"click", 12}};
    for (const auto& [sound, times] : plays) {
        int n = 0;
        for (const auto& e : s.h.eventsOf("sound"))
            n += e["name"] == sound && e["action"] == "play";
        EXPECT_EQ(n, times) << sound;
    }
    const std::vector<std::pair<std::string, int>> bursts = {
        {"Hit4", 6}, {"Hit5", 4}, {"Hit3", 2}, {"spiral3", 1}};
    for (const auto& [system, times] : bursts) {
        int n = 0;
        for (const auto& e : s.h.eventsOf("particles")) n += e["name"] == system;
        EXPECT_EQ(n, times) << system;
    }
}

struct FillOrder {
    const char* name;
    std::vector<int> plants;
};

// The truck comes once, 1 s after the frame in which the last of the ten plants is counted,
// whichever sack is filled first.
TEST(Stage2, TruckIsCalledOnceOneSecondAfterTheTenthPlantInAnyOrder) {
    const std::vector<FillOrder> orders = {
        {"left sack first", {5, 6, 7, 8, 9, 10, 1, 2, 3, 4}},
        {"right sack first", {4, 3, 2, 1, 10, 9, 8, 7, 6, 5}},
        {"taking turns, a left plant last", {1, 5, 2, 6, 3, 7, 4, 8, 9, 10}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        Stage2 s;
        s.waitFor("RightDrag");
        s.h.runFrames(1);
        std::vector<int> head(order.plants.begin(), order.plants.end() - 1);
        s.fillSacks(head);
        s.h.runSeconds(2.0);
        EXPECT_EQ(s.count("TruckIn"), 0) << "nine plants do not call the truck";
        s.fillSacks({order.plants.back()});
        const std::string lastLine = isLeft(order.plants.back()) ? " Left  And Left  Collision  "
                                                                 : " Right  And Right  Collision  ";
        const double tenth = s.timeOf("log", "text", lastLine, isLeft(order.plants.back()) ? 6 : 4);
        s.waitFor("Dragg");
        s.h.runSeconds(1.0);
        EXPECT_EQ(s.count("TruckIn"), 1);
        EXPECT_NEAR(s.stepTime("TruckIn") - tenth, 1.0, kFrame / 2);
        EXPECT_FALSE(s.object("scene2").get<scene2>()->pg);
        // TruckIn starts the sacks' count afresh.
        EXPECT_EQ(GameManager::Instance().LeftCount, 0);
        EXPECT_EQ(GameManager::Instance().RightCount, 0);
    }
}

struct PlantDrop {
    const char* name;
    int plant;
    int sack;  // the sack whose mouth the finger goes to; 0: a spot away from both sacks
};

// A plant let go anywhere but on its own sack is not counted and goes back where it stood,
// upright wobble and draw order included, with the hint arrow hidden again; it can then be
// dragged again.
TEST(Stage2, PlantLetGoOutsideItsOwnSackGoesHomeUncounted) {
    const std::vector<PlantDrop> drops = {
        {"left plant on the right sack", 7, 2},
        {"right plant on the left sack", 2, 1},
        {"left plant short of its sack", 10, 0},
        {"right plant short of its sack", 4, 0},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.name);
        Stage2 s;
        s.waitFor("RightDrag");
        s.h.runFrames(1);
        const std::string p = plant(d.plant);
        const Vec3 home = s.world(p);
        const int homeOrder = s.order(p);
        const Vec2 grab = s.boxCentre(p);
        const Vec2 away(grab.x, grab.y + 1.6f);  // up by the road, nowhere near a sack
        s.fingerDown(grab);
        s.h.runFrames(1);
        // While held: raised, and the arrow bobs 2 above its own sack.
        EXPECT_EQ(s.order(p), 100);
        const std::string own = isLeft(d.plant) ? "bori1" : "bori2";
        EXPECT_NEAR(s.world("Arrow").x, s.world(own).x, kNear);
        EXPECT_NEAR(s.world("Arrow").y, s.world(own).y + 2.0f, 0.21f);
        EXPECT_EQ(s.alpha("Arrow"), 1.0f);
        EXPECT_EQ(GameManager::Instance().DragNum, d.plant);
        const Vec2 to = d.sack ? s.mouthOf(d.sack) : away;
        for (int i = 1; i <= 30; ++i) {
            s.fingerMove(grab + (to - grab) * (i / 30.0f));
            s.h.runFrames(1);
        }
        s.fingerUp();
        s.h.runFrames(1);
        EXPECT_TRUE(s.h.logLines().empty());
        EXPECT_EQ(GameManager::Instance().LeftCount + GameManager::Instance().RightCount, 0);
        EXPECT_NEAR(s.world(p).x, home.x, kNear);
        EXPECT_NEAR(s.world(p).y, home.y, kNear);
        EXPECT_EQ(s.order(p), homeOrder);
        EXPECT_EQ(s.alpha("Arrow"), 0.0f);
        EXPECT_EQ(s.object(p).tag(), isLeft(d.plant) ? "left" : "right");
        // Still the child's to try again, this time into its own sack.
        s.dropPlant(d.plant, isLeft(d.plant) ? 1 : 2);
        EXPECT_EQ(s.h.logLines().size(), 1u);
    }
}

// A four-year-old takes a plant by a leaf, the stalk or a potato; with the finger on the sack's
// mouth it goes in, whatever part was held.
TEST(Stage2, PlantGoesInWhateverPartTheFingerHolds) {
    const std::vector<Vec2> grips = {{0, 0},        {-0.9f, 0.9f}, {0.9f, 0.9f}, {-0.9f, -0.9f},
                                     {0.9f, -0.9f}, {0, 0.95f},    {0, -0.95f}};
    for (const int n : {5, 10, 1, 4}) {
        for (const Vec2 grip : grips) {
            SCOPED_TRACE(plant(n) + " held at " + std::to_string(grip.x) + ", " +
                         std::to_string(grip.y));
            Stage2 s;
            s.waitFor("RightDrag");
            s.h.runFrames(1);
            const int sack = isLeft(n) ? 1 : 2;
            s.dragFinger(s.onBox(plant(n), grip.x, grip.y), s.mouthOf(sack));
            EXPECT_EQ(s.object(plant(n)).tag(), "Untagged");
            EXPECT_EQ(
                isLeft(n) ? GameManager::Instance().LeftCount : GameManager::Instance().RightCount,
                1);
        }
    }
}

// The edge of a sack's zone: a plant moved up to just beside it stays the child's; a little
// further, so that the two overlap, it goes in. (The margin covers the wobble's tilt, frozen
// while the plant is held.)
TEST(Stage2, PlantBesideTheSackStaysOutAndPlantOverlappingItGoesIn) {
    struct EdgeCase {
        int plant;
        float beyondEdge;  // how far the plant's box reaches past the zone's near edge
        bool taken;
    };
    const std::vector<EdgeCase> cases = {
        {5, -0.15f, false}, {5, 0.15f, true}, {4, -0.15f, false}, {4, 0.15f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(plant(c.plant) + " reaching " + std::to_string(c.beyondEdge));
        Stage2 s;
        s.waitFor("RightDrag");
        s.h.runFrames(1);
        const std::string p = plant(c.plant);
        const std::string zone = isLeft(c.plant) ? "LeftCollider" : "RightCollider";
        const auto boxOf = [&](const std::string& name) {
            return s.object(name).get<BoxCollider>()->worldBox();
        };
        // The left sack is left of its plants, the right sack right of them.
        const float gap = isLeft(c.plant) ? boxOf(p).min().x - boxOf(zone).max().x
                                          : boxOf(zone).min().x - boxOf(p).max().x;
        const float dx = (gap + c.beyondEdge) * (isLeft(c.plant) ? -1.0f : 1.0f);
        const Vec2 grab = s.boxCentre(p);
        s.dragFinger(grab, grab + Vec2(dx, 0.0f), 0.3);
        EXPECT_EQ(s.h.logLines().size(), c.taken ? 1u : 0u);
        EXPECT_EQ(s.object(p).tag(), c.taken ? "Untagged" : (isLeft(c.plant) ? "left" : "right"));
    }
}

// A plant that enters its sack is set 1.5 above the sack, then sinks to 0.3 above it from
// 0.3 s on, shrinking to 0.35 and spinning to -1100 degrees; a later release leaves it there.
TEST(Stage2, PlantInTheSackSinksShrinksAndSpinsAndStays) {
    for (const int n : {8, 3}) {
        SCOPED_TRACE(plant(n));
        Stage2 s;
        s.waitFor("RightDrag");
        s.h.runFrames(1);
        const std::string p = plant(n);
        const std::string sack = isLeft(n) ? "bori1" : "bori2";
        const Vec3 bag = s.object(sack).localPosition();
        const Vec2 grab = s.boxCentre(p);
        const Vec2 to = s.mouthOf(isLeft(n) ? 1 : 2);
        s.fingerDown(grab);
        s.h.runFrames(1);
        int frames = 0;
        while (s.h.logLines().empty() && frames < 120) {
            s.fingerMove(grab + (to - grab) * std::min(1.0f, ++frames / 30.0f));
            s.h.runFrames(1);
        }
        ASSERT_EQ(s.h.logLines().size(), 1u);
        const double taken = s.timeOf("log", "text", s.h.logLines().front());
        EXPECT_NEAR(s.world(p).x, bag.x, kNear);
        EXPECT_NEAR(s.world(p).y, bag.y + 1.5f, kNear);
        EXPECT_EQ(s.order(p), 62);
        EXPECT_FALSE(s.colliderOn(p));
        EXPECT_EQ(s.object(p).tag(), "Untagged");
        // The finger is still down and moves on: the plant no longer follows it.
        s.fingerMove(grab);
        s.h.runSeconds(0.25);
        EXPECT_NEAR(s.world(p).y, bag.y + 1.5f, kNear) << "waits 0.3 s before sinking";
        s.fingerUp();
        s.h.runSeconds(1.0);
        EXPECT_NEAR(s.world(p).x, bag.x, kNear);
        EXPECT_NEAR(s.world(p).y, bag.y + 0.3f, kNear);
        EXPECT_NEAR(s.object(p).localScale().x, 0.35f, kNear);
        EXPECT_NEAR(s.object(p).localScale().y, 0.35f, kNear);
        // -1100 is taken one turn nearer (-740), the same picture: 20 degrees to the right.
        EXPECT_NEAR(std::remainder(s.object(p).eulerAngles().z + 1100.0f, 360.0f), 0.0f, 0.01f);
        EXPECT_FALSE(s.hasHandle(p));
        EXPECT_GT(s.h.engine().time() - taken, 1.1) << "every motion has ended";
        // The sack's front draws over it.
        EXPECT_GT(s.order(isLeft(n) ? "borif1" : "borif2"), s.order(p));
    }
}

// Until the truck has stopped and 0.5 s have passed, the sacks do not move under the finger.
TEST(Stage2, SacksCannotBeDraggedBeforeTheTruckHasStopped) {
    Stage2 s;
    auto tryToDrag = [&](const char* sack) {
        EXPECT_FALSE(s.hasHandle(sack)) << sack;
        const Vec3 before = s.world(sack);
        const Vec2 grab = s.boxCentre(sack);
        s.dragFinger(grab, grab + Vec2(0.0f, 1.5f), 0.05);
        const auto presses = s.h.eventsOf("press");
        EXPECT_TRUE(presses.back()["object"].is_null()) << sack;
        EXPECT_EQ(s.world(sack), before) << sack;
    };
    s.waitFor("RightDrag");
    s.h.runFrames(1);
    tryToDrag("bori1");  // the plants' phase
    s.fillSacks();
    s.waitFor("TruckIn");
    tryToDrag("bori2");  // the truck on its way
    s.waitFor("Dragg");
    EXPECT_FALSE(s.colliderOn("bori1"));
    EXPECT_FALSE(s.colliderOn("bori2"));
    s.h.runSeconds(0.3);
    tryToDrag("bori1");  // stopped, but not yet 0.5 s
    s.waitFor("BoriDrag2");
    EXPECT_NEAR(s.stepTime("BoriDrag1") - s.stepTime("Dragg"), 0.5, kFrame / 2);
    EXPECT_NEAR(s.stepTime("BoriDrag2") - s.stepTime("Dragg"), 0.5, kFrame / 2);
    for (const char* sack : {"bori1", "bori2"}) {
        EXPECT_TRUE(s.colliderOn(sack)) << sack;
        EXPECT_TRUE(s.hasHandle(sack)) << sack;
    }
    EXPECT_EQ(s.alpha("Arrow1"), 1.0f);
    EXPECT_EQ(s.alpha("Arrow2"), 1.0f);
    // The plants ride in their sacks from now on.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(s.object(plant(n)).parent(), &s.object(isLeft(n) ? "bori1" : "bori2")) << n;
}

// While a sack is held its plants draw at 101 over it (100) and its front at 99; let go away
// from the truck, it goes home with its plants and the orders go back to 62 and 65.
TEST(Stage2, HeldSackRaisesItsPlantsAndGoesHomeWhenLetGoAwayFromTheTruck) {
    for (const int sack : {1, 2}) {
        SCOPED_TRACE("sack " + std::to_string(sack));
        Stage2 s;
        s.untilSacksDrag();
        const std::string bag = "bori" + std::to_string(sack);
        const std::string front = "borif" + std::to_string(sack);
        const std::string arrow = "Arrow" + std::to_string(sack);
        const std::vector<int>& plants = sack == 1 ? kLeftPlants : kRightPlants;
        const Vec3 home = s.world(bag);
        const int homeOrder = s.order(bag);
        const Vec2 grab = s.boxCentre(bag);
        s.fingerDown(grab);
        s.h.runFrames(1);
        EXPECT_EQ(s.order(bag), 100);
        EXPECT_EQ(s.order(front), 99);
        for (int n : plants) EXPECT_EQ(s.order(plant(n)), 101) << n;
        EXPECT_EQ(GameManager::Instance().BoriNum, sack);
        EXPECT_EQ(s.alpha(arrow), 0.0f);
        EXPECT_EQ(s.alpha("Arrow"), 1.0f);
        EXPECT_NEAR(s.world("Arrow").x, s.world("TruckCollider").x - 1.0f, kNear);
        EXPECT_NEAR(s.world("Arrow").y, s.world("TruckCollider").y + 0.5f, 0.21f);
        const Vec2 away(grab.x, grab.y + 0.5f);
        for (int i = 1; i <= 20; ++i) {
            s.fingerMove(grab + (away - grab) * (i / 20.0f));
            s.h.runFrames(1);
        }
        // The plants came along.
        EXPECT_NEAR(s.world(plant(plants.front())).y - s.world(bag).y, 0.3f, kNear);
        s.fingerUp();
        s.h.runFrames(1);
        EXPECT_EQ(s.world(bag), home);
        EXPECT_EQ(s.order(bag), homeOrder);
        EXPECT_EQ(s.order(front), 65);
        for (int n : plants) EXPECT_EQ(s.order(plant(n)), 62) << n;
        EXPECT_EQ(s.alpha("Arrow"), 0.0f);
        EXPECT_EQ(s.alpha(arrow), 1.0f);
        EXPECT_EQ(GameManager::Instance().BoriCount, 0);
        EXPECT_TRUE(s.h.eventsOf("step").back()["name"] != "TruckOut");
    }
}

// The first sack on the truck slides onto its bed and the truck waits; the second calls
// TruckOut at once, and 1.3 s later the truck leaves with both sacks and all ten plants.
TEST(Stage2, SecondSackOnTheTruckSendsItOffWithEverything) {
    for (const int first : {1, 2}) {
        SCOPED_TRACE("sack " + std::to_string(first) + " first");
        Stage2 s;
        s.untilSacksDrag();
        const Vec3 zone = s.world("TruckCollider");
        const std::string bag = "bori" + std::to_string(first);
        s.loadSack(first);
        ASSERT_EQ(s.logCount(" Bori  And Truck  Collision  "), 1);
        EXPECT_FALSE(s.colliderOn(bag));
        EXPECT_EQ(s.object(bag).tag(), "Untagged");
        EXPECT_EQ(GameManager::Instance().BoriCount, 1);
        s.h.runSeconds(3.0);
        EXPECT_EQ(s.count("TruckOut"), 0);
        const Vec3 onBed = s.world(bag);
        EXPECT_NEAR(onBed.x, zone.x + 3.0f, kNear);
        EXPECT_NEAR(onBed.y, zone.y, kNear);
        EXPECT_NEAR(s.world("truck").x, 2.05f, kNear) << "the truck waits";

        const int second = 3 - first;
        s.loadSack(second);
        ASSERT_EQ(s.count("TruckOut"), 1);
        const double loaded = s.timeOf("log", "text", " Bori  And Truck  Collision  ", 2);
        EXPECT_EQ(s.stepTime("TruckOut"), loaded);
        EXPECT_EQ(GameManager::Instance().BoriCount, 0);
        for (const char* sack : {"bori1", "bori2"})
            EXPECT_EQ(s.object(sack).parent(), &s.object("truck")) << sack;
        s.waitFor("TruckOut1");
        EXPECT_NEAR(s.stepTime("TruckOut1") - loaded, 1.3, kFrame / 2);
        s.waitFor("step20");
        GameObject& truck = s.object("truck");
        for (int n = 1; n <= 10; ++n) EXPECT_TRUE(truck.isAncestorOf(s.object(plant(n)))) << n;
        EXPECT_NEAR(truck.position().x, 8.5f, kNear);
        // Both sacks rode along on the bed.
        for (const char* sack : {"bori1", "bori2"})
            EXPECT_NEAR(s.world(sack).x - truck.position().x, zone.x + 3.0f - 2.05f, kNear);
    }
}

// A child takes a sack wherever the finger lands on it and lets go with the finger on the dock
// or on the truck's bed: the sack is loaded, whatever part was held. Grab points are across the
// sack's box, (-1, -1) its bottom left to (1, 1) its top right; each row loads both sacks.
TEST(Stage2, ASackGoesOnTheTruckWhereverItIsHeldWithTheFingerOnTheDockOrBed) {
    const std::vector<std::pair<const char*, Vec2>> grips = {{"top left", {-0.9f, 0.9f}},
                                                             {"top right", {0.9f, 0.9f}},
                                                             {"middle", {0, 0}},
                                                             {"bottom left", {-0.9f, -0.9f}},
                                                             {"bottom right", {0.9f, -0.9f}}};
    // At the truck's stop: the dock left of it, the bed's side wall and the load above it.
    const std::vector<std::pair<const char*, Vec2>> targets = {
        {"under the arrow, on the dock", {-2.62f, 0.4f}},
        {"the dock's front", {-1.6f, -0.45f}},
        {"the bed's side wall", {1.38f, -0.4f}},
        {"over the bed", {1.38f, 0.6f}},
        {"the bed's back end", {2.4f, -0.1f}}};
    for (const auto& [part, grip] : grips)
        for (const auto& [where, target] : targets) {
            SCOPED_TRACE(std::string("held ") + part + ", finger on " + where);
            Stage2 s;
            s.untilSacksDrag();
            for (const int sack : {1, 2}) {
                const std::string bag = "bori" + std::to_string(sack);
                // Clearly beside the truck, on the field below its bed: the sack goes home.
                const Vec3 home = s.world(bag);
                s.dragFinger(s.onBox(bag, grip.x, grip.y), Vec2(1.38f, -1.9f));
                EXPECT_EQ(s.object(bag).tag(), "bori") << bag << " taken from beside the truck";
                EXPECT_EQ(s.world(bag), home);
                s.dragFinger(s.onBox(bag, grip.x, grip.y), target);
                EXPECT_EQ(s.object(bag).tag(), "Untagged") << bag << " not loaded";
            }
            EXPECT_EQ(s.count("TruckOut"), 1);
        }
}

// A plant goes in with the finger anywhere on its sack's mouth or on the sack's belly, whatever
// part of the plant is held.
TEST(Stage2, APlantGoesInWithTheFingerAnywhereOnItsSack) {
    const std::vector<std::pair<const char*, Vec2>> grips = {
        {"leaves", {0, 0.9f}}, {"stalk", {0, 0}}, {"potatoes", {0, -0.9f}}};
    const std::vector<std::pair<const char*, Vec2>> targets = {// from the sack's box
                                                               {"mouth's left end", {-0.7f, 0.55f}},
                                                               {"mouth's right end", {0.7f, 0.55f}},
                                                               {"belly", {0.0f, -0.1f}}};
    for (const int n : {5, 10, 1, 4})
        for (const auto& [part, grip] : grips)
            for (const auto& [where, target] : targets) {
                SCOPED_TRACE(plant(n) + " held by its " + part + ", finger on the sack's " + where);
                Stage2 s;
                s.waitFor("RightDrag");
                s.h.runFrames(1);
                const std::string bag = isLeft(n) ? "bori1" : "bori2";
                s.dragFinger(s.onBox(plant(n), grip.x, grip.y), s.onBox(bag, target.x, target.y));
                EXPECT_EQ(s.object(plant(n)).tag(), "Untagged");
            }
}

// The engine hums only while the truck moves, and the wheels turn only then.
TEST(Stage2, EngineSoundAndWheelsRunOnlyWhileTheTruckMoves) {
    Stage2 s;
    s.waitFor("RightDrag");
    s.h.runFrames(1);
    // Frame by frame: the truck moves only while the engine hums (the frame the hum stops is
    // the one in which the truck arrives), and the engine hums only while the truck moves (the
    // frame the hum starts is the one the drive starts from).
    bool humming = false;
    int movingSilent = 0, still = 0, stillHumming = 0, wheelsTurningStill = 0;
    float lastX = s.world("truck").x, lastWheel = s.object("tyre1").eulerAngles().z;
    std::size_t seen = 0;
    auto watch = [&] {
        const auto& events = s.h.events();
        bool started = false, stopped = false;
        for (; seen < events.size(); ++seen) {
            const auto& e = events[seen];
            if (e["ev"] != "sound" || e["name"] != "trucksound") continue;
            humming = e["action"] == "play";
            (humming ? started : stopped) = true;
        }
        const float x = s.world("truck").x, wheel = s.object("tyre1").eulerAngles().z;
        const bool moving = std::abs(x - lastX) > 1e-6f;
        if (moving && !humming && !stopped) ++movingSilent;
        if (!moving) ++still;
        if (!moving && humming && !started) ++stillHumming;
        if (!moving && std::abs(wheel - lastWheel) > 1e-4f) ++wheelsTurningStill;
        lastX = x;
        lastWheel = wheel;
        return false;
    };
    auto runWatching = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            s.h.runFrames(1);
            watch();
        }
    };
    s.fillSacks();
    runWatching(15.0);
    ASSERT_EQ(s.count("BoriDrag2"), 1);
    s.loadSack(1);
    s.loadSack(2);
    watch();
    runWatching(10.0);
    ASSERT_EQ(s.count("step20"), 1);
    EXPECT_EQ(movingSilent, 0);
    EXPECT_EQ(stillHumming, 0);
    EXPECT_EQ(wheelsTurningStill, 0);
    EXPECT_GT(still, 0);
    // Two drives, each starting and ending the hum.
    std::vector<std::string> hum;
    for (const auto& e : s.h.eventsOf("sound"))
        if (e["name"] == "trucksound") hum.push_back(e["action"].get<std::string>());
    EXPECT_EQ(hum, (std::vector<std::string>{"play", "stop", "play", "stop"}));
    EXPECT_EQ(s.timeOf("sound", "name", "trucksound", 1, "play"), s.stepTime("TruckIn"));
    EXPECT_EQ(s.timeOf("sound", "name", "trucksound", 1, "stop"), s.stepTime("Dragg"));
    EXPECT_EQ(s.timeOf("sound", "name", "trucksound", 2, "play"), s.stepTime("TruckOut1"));
    EXPECT_EQ(s.timeOf("sound", "name", "trucksound", 2, "stop"), s.stepTime("step20"));
}

// The self-playing child finishes the stage from what it sees, also with mistakes.
TEST(Stage2, SelfPlayingChildFinishesTheStage) {
    struct Run {
        std::uint32_t seed;
        double mistakes;
    };
    for (const Run run : {Run{1, 0.0}, Run{4, 0.3}, Run{9, 0.5}}) {
        SCOPED_TRACE("seed " + std::to_string(run.seed) + ", mistakes " +
                     std::to_string(run.mistakes));
        resetCounters();
        Harness h(testing::gameDataDir(), run.seed);
        ASSERT_TRUE(h.load(kScene));
        Autoplay child(AutoplaySettings{run.seed, run.mistakes, FinaleChoice::Replay});
        const bool left = testing::driveUntil(
            h.engine(), child, [&] { return h.engine().scene().index() != kScene; }, 300.0);
        ASSERT_TRUE(left) << "the child got stuck";
        const auto steps = h.stepNames();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "TruckIn"), 1);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "TruckOut"), 1);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "play"), 1);
        if (run.mistakes > 0) {
            EXPECT_GT(child.stats().mistakes, 0);
        }
        const GameManager& g = GameManager::Instance();
        EXPECT_EQ(g.LeftCount + g.RightCount + g.BoriCount, 0);
        resetCounters();
    }
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage2, PlayScriptTakesTheStageToTheNextButton) {
    const testing::ScriptRun run = testing::playScript(3, "stage2_play.txt", 40);
    const auto& steps = run.steps;
    auto times = [&](const std::string& name) { return run.times(name); };
    EXPECT_EQ(times("TruckIn"), 1) << run.output.substr(0, 2000);
    EXPECT_EQ(times("TruckOut"), 1);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "play");
}

}  // namespace
}  // namespace spud
