// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 4 played headless on its real scene file: the child's finger picks potatoes off the
// moving conveyor through the pointer, and the checks read the event trace and where things are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/looks.h"
#include "app/autoplay/monkey.h"
#include "autoplay/play_support.h"
#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"
#include "platform/tween/tween.h"
#include "stages/stage4/balti_zone.h"
#include "stages/stage4/handles.h"
#include "stages/stage4/scene4.h"
#include "support/harness.h"
#include "support/stage_probe.h"

namespace spud {
namespace {

using testing::Harness;

constexpr int kScene = sequence::stageScene(4);
constexpr float kNear = 1e-3f;
const std::vector<int> kDamaged{3, 5, 6, 8, 10, 11, 13, 15, 16, 18, 20};
const std::vector<int> kGood{1, 2, 4, 7, 9, 12, 14, 17, 19};
const std::vector<std::string> kSegments{"bar", "bar2", "bar3", "bar4"};

std::string potato(int n) {
    return "p" + std::to_string(n);
}

struct Stage4 : testing::StageProbe {
    explicit Stage4(std::uint32_t seed = 1) : StageProbe(seed) {
        // The stage counts on the bucket's counter being 0 when it begins, as the stages
        // before it leave it; earlier tests in this process may have left it elsewhere.
        GameManager::Instance().LeftCount = 0;
        EXPECT_TRUE(h.load(kScene));
    }

    bool draggable(const std::string& name) { return object(name).get<s4_Drag1>() != nullptr; }

    void waitFor(const std::string& step, int times = 1) {
        ASSERT_TRUE(h.runUntil([&] { return count(step) >= times; }, 60.0))
            << "step " << step << " did not run " << times << " times";
    }
    // Steps of the stage itself, leaving out the conveyor's endless round.
    std::vector<std::string> stageSteps() {
        static const std::set<std::string> conveyor{"move1", "move2", "move3", "move4",
                                                    "bar",   "bar2",  "bar3",  "bar4"};
        std::vector<std::string> out;
        for (const auto& s : h.stepNames())
            if (!conveyor.count(s)) out.push_back(s);
        return out;
    }

    Vec2 screen(Vec2 at) { return Vec2(h.engine().worldToScreen(Vec3(at, 0.0f))); }
    Vec2 centreOf(const std::string& name) {
        return object(name).get<BoxCollider>()->worldBox().centre();
    }
    WorldBox zone() { return object("BaltiCollider").get<BoxCollider>()->worldBox(); }

    // Waits until the potato rides in the middle of the screen, where a child would take it.
    void waitInView(const std::string& name) {
        ASSERT_TRUE(h.runUntil(
            [&] {
                const float x = world(name).x;
                return x > -4.0f && x < 4.0f;
            },
            40.0))
            << name << " never came into view";
    }

    // Takes hold of the potato at `grab` from its collider's centre, brings the finger over
    // `seconds` to where the potato's centre would be at `to` (keeping the hold), and lifts.
    void drag(const std::string& name, Vec2 to, Vec2 grab = Vec2(0.0f), double seconds = 0.4,
              bool lift = true) {
        const Vec2 start = centreOf(name) + grab;
        h.engine().pointer().fingerDown(screen(start));
        h.runFrames(1);
        const Vec2 end = to + grab;
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            h.engine().pointer().fingerMove(
                screen(start + (end - start) * (static_cast<float>(i) / frames)));
            h.runFrames(1);
        }
        if (!lift) return;
        h.engine().pointer().fingerUp();
        h.runFrames(1);
    }
    void intoBucket(int n) {
        waitInView(potato(n));
        drag(potato(n), zone().centre());
    }
};

// Every object the steps, the zone and the handles name is there with what they use; the
// layout the steps rely on holds (world targets on objects whose local and world agree).
TEST(Stage4, SceneHoldsEveryNamedObjectTheStageUses) {
    Stage4 s;
    EXPECT_TRUE(s.object("scene4").get<scene4>());
    EXPECT_TRUE(s.object("BaltiCollider").get<BaltiCollider>());
    EXPECT_TRUE(s.object("BaltiCollider").get<BoxCollider>());
    for (int n = 1; n <= 20; ++n) {
        GameObject& p = s.object(potato(n));
        const bool damaged = std::count(kDamaged.begin(), kDamaged.end(), n) > 0;
        EXPECT_EQ(p.tag(), damaged ? "damage" : "Untagged") << n;
        EXPECT_TRUE(spriteOf(p)) << n;
        EXPECT_TRUE(p.get<BoxCollider>()) << n;
        // The child tells them apart by look alone.
        EXPECT_EQ(looksDamaged(p), damaged) << n;
        // Riding the conveyor: five to a segment.
        ASSERT_TRUE(p.parent()) << n;
        EXPECT_EQ(p.parent()->name(), kSegments[static_cast<std::size_t>((n - 1) / 5)]) << n;
    }
    for (const auto& segment : kSegments) {
        // The moves aim at world y 0 and the restarts set local positions: the segments are
        // top-level objects on y 0.
        EXPECT_EQ(s.object(segment).parent(), nullptr) << segment;
        EXPECT_NEAR(s.world(segment).y, 0.0f, kNear) << segment;
    }
    // The zone sets a potato's local position from the bucket's, after taking it off its
    // segment: the bucket is top-level too.
    EXPECT_EQ(s.object("balti").parent(), nullptr);
    ASSERT_TRUE(s.object("belt").get<Animator>());
    EXPECT_FALSE(s.object("belt").get<Animator>()->playing());
    EXPECT_FLOAT_EQ(spriteOf(s.object("Arrow"))->alpha(), 0.0f);
    EXPECT_NEAR(s.object("text").localScale().x, 0.0f, kNear);
    EXPECT_EQ(s.object("next").get<Button>()->step(), "play");
    for (const char* sound : {"click", "tasksound2", "wellsound"})
        EXPECT_TRUE(s.object(sound).get<Sound>()) << sound;
    for (const char* particles : {"Hit1", "spiral3"})
        EXPECT_TRUE(s.object(particles).get<ParticleSystem>()) << particles;
}

TEST(Stage4, CuePopsUpShrinksAwayAndThenThePotatoesBecomeDraggable) {
    Stage4 s;
    s.waitFor("move4");
    EXPECT_NEAR(s.h.firstEvent("step", "name", "TextShow")["t"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(s.h.firstEvent("step", "name", "TextDisp")["t"].get<double>(), 4.0, 1e-6);
    EXPECT_NEAR(s.h.firstEvent("step", "name", "AddDrag")["t"].get<double>(), 4.5, 1e-6);
    for (const char* move : {"move1", "move2", "move3", "move4"}) {
        const auto e = s.h.firstEvent("step", "name", move);
        ASSERT_FALSE(e.is_null()) << move;
        EXPECT_NEAR(e["t"].get<double>(), 4.6, 1e-6) << move;
    }
    EXPECT_TRUE(s.object("belt").get<Animator>()->playing());
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(s.draggable(potato(n))) << n;

    // The cue's sizes along the way, on a fresh run.
    Stage4 t;
    auto scaleAt = [&](double seconds) {
        t.h.runUntil([&] { return t.h.engine().time() >= seconds - 1e-9; }, 10.0);
        return t.object("text").localScale();
    };
    EXPECT_NEAR(scaleAt(0.45).x, 0.0f, kNear);
    const Vec3 shown = scaleAt(1.05);
    EXPECT_NEAR(shown.x, 1.0f, kNear);
    EXPECT_NEAR(shown.y, 1.0f, kNear);
    EXPECT_FALSE(t.draggable("p3"));
    EXPECT_NEAR(scaleAt(4.35).x, 0.0f, kNear);
}

// Whatever order the child picks them in, the eleventh damaged potato ends the stage, and
// only the eleventh.
TEST(Stage4, TheEleventhDamagedPotatoInAnyOrderEndsTheStageAndNextLeadsToStage5) {
    const std::vector<std::vector<int>> orders = {
        kDamaged,
        {20, 18, 16, 15, 13, 11, 10, 8, 6, 5, 3},
        {11, 3, 20, 6, 15, 8, 18, 5, 13, 16, 10},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE("order starting with p" + std::to_string(order.front()));
        Stage4 s;
        s.waitFor("AddDrag");
        for (std::size_t i = 0; i < order.size(); ++i) {
            s.intoBucket(order[i]);
            EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), static_cast<int>(i + 1));
            EXPECT_EQ(GameManager::Instance().DragNum, order[i]);
            if (i + 1 < order.size()) {
                EXPECT_EQ(s.count("Step20"), 0) << "after " << i + 1;
                EXPECT_EQ(GameManager::Instance().LeftCount, static_cast<int>(i + 1));
                for (const auto& segment : kSegments)
                    EXPECT_TRUE(s.h.engine().tweens().isTweening(s.object(segment))) << segment;
            }
        }
        EXPECT_EQ(s.count("Step20"), 1);
        EXPECT_EQ(GameManager::Instance().LeftCount, 0);
        s.waitFor("next1");
        s.h.runSeconds(1.2);
        const Vec3 next = s.world("next");
        EXPECT_NEAR(next.x, 2.38f, kNear);
        EXPECT_NEAR(next.y, 0.33f, kNear);
        s.h.engine().pointer().fingerDown(s.screen(Vec2(next)));
        s.h.runFrames(1);
        s.h.engine().pointer().fingerUp();
        s.h.runFrames(2);

        EXPECT_EQ(s.stageSteps(), (std::vector<std::string>{"TextShow", "TextDisp", "AddDrag",
                                                            "Step20", "Dest", "next1", "play"}));
        std::vector<std::string> lines;
        for (const auto& line : s.h.logLines())
            if (line.rfind(" Down Pos ", 0) != 0 && line.rfind(" Up Pos ", 0) != 0)
                lines.push_back(line);
        ASSERT_GE(lines.size(), 12u);
        lines.resize(12);  // while stage 5 is not built, the engine's notice follows
        std::vector<std::string> expected(11, " Damage  And Balti  Collision  ");
        expected.push_back(" Next Button Comes in the Scene 4 ... Damage Seperation ");
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(s.h.firstEvent("sound", "name", "wellsound")["action"], "play");
        EXPECT_EQ(s.h.firstEvent("particles", "name", "spiral3")["action"], "play");
        bool requested = false;
        for (const auto& e : s.h.events()) {
            if (e["ev"] == "scene_load" && e["index"] == 6) requested = true;
            if (e["ev"] == "log" && e["text"].get<std::string>().rfind("Scene 6 ", 0) == 0)
                requested = true;
        }
        EXPECT_TRUE(requested);
    }
}

// On the eleventh potato the zone calls the tail at once, before its own sparkle, sound and
// arrow hiding.
TEST(Stage4, OnTheEleventhStep20RunsBeforeThatEntrysSparkleAndSound) {
    Stage4 s;
    s.waitFor("AddDrag");
    for (int n : kDamaged) s.intoBucket(n);
    const auto& events = s.h.events();
    auto indexOf = [&](const std::string& kind, const std::string& name, int nth) {
        int seen = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e["ev"] != kind) continue;
            const std::string key = kind == "log" ? "text" : "name";
            if (e[key] == name && ++seen == nth) return static_cast<long>(i);
        }
        return -1L;
    };
    const long entry = indexOf("log", " Damage  And Balti  Collision  ", 11);
    const long step20 = indexOf("step", "Step20", 1);
    const long dest = indexOf("step", "Dest", 1);
    const long tailLine =
        indexOf("log", " Next Button Comes in the Scene 4 ... Damage Seperation ", 1);
    const long hit = indexOf("particles", "Hit1", 11);
    const long sound = indexOf("sound", "tasksound2", 11);
    ASSERT_GE(entry, 0);
    EXPECT_LT(entry, step20);
    EXPECT_LT(step20, dest);
    EXPECT_LT(dest, tailLine);
    EXPECT_LT(tailLine, hit);
    EXPECT_LT(hit, sound);
    EXPECT_EQ(events[static_cast<std::size_t>(step20)]["via"], "direct");
    EXPECT_EQ(events[static_cast<std::size_t>(entry)]["frame"],
              events[static_cast<std::size_t>(sound)]["frame"]);
    EXPECT_FLOAT_EQ(spriteOf(s.object("Arrow"))->alpha(), 0.0f);
}

// After the last potato: the belt and its segments stand still where they were, and the good
// potatoes no longer follow the finger.
TEST(Stage4, AfterTheEndTheConveyorStandsStillAndGoodPotatoesStay) {
    Stage4 s;
    s.waitFor("AddDrag");
    s.h.runSeconds(3.0);  // the segments are well under way
    for (int n : kDamaged) s.intoBucket(n);
    std::vector<Vec3> stopped;
    for (const auto& segment : kSegments) stopped.push_back(s.world(segment));
    const int frame = s.object("belt").get<Animator>()->frameIndex();
    s.h.runSeconds(5.0);
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        EXPECT_EQ(s.world(kSegments[i]), stopped[i]) << kSegments[i];
        EXPECT_FALSE(s.h.engine().tweens().isTweening(s.object(kSegments[i]))) << kSegments[i];
    }
    EXPECT_FALSE(s.object("belt").get<Animator>()->playing());
    EXPECT_EQ(s.object("belt").get<Animator>()->frameIndex(), frame);

    const int clicks = static_cast<int>(s.h.eventsOf("sound").size());
    for (int n : kGood) {
        EXPECT_FALSE(s.draggable(potato(n))) << n;
        const Vec3 before = s.world(potato(n));
        if (std::abs(before.x) > 5.0f) continue;  // off screen: no finger reaches it
        s.drag(potato(n), s.zone().centre());
        EXPECT_EQ(s.world(potato(n)), before) << n;
    }
    EXPECT_EQ(static_cast<int>(s.h.eventsOf("sound").size()), clicks);
    EXPECT_EQ(s.count("Step20"), 1);
}

// A potato the bucket does not take goes back to its place on its segment, which has moved on
// meanwhile, and a damaged one can be picked again.
TEST(Stage4, APotatoNotTakenGoesBackToItsPlaceOnItsMovingSegment) {
    struct Case {
        const char* what;
        int potato;
        bool onBucket;  // else released short of it, on the open yard
    };
    const std::vector<Case> cases = {
        {"good potato on the bucket", 4, true},
        {"damaged potato released short", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage4 s;
        s.waitFor("AddDrag");
        const std::string name = potato(c.potato);
        s.waitInView(name);
        GameObject& p = s.object(name);
        GameObject* segment = p.parent();
        const Vec3 home = p.localPosition();
        const float segmentAtPress = segment->position().x;
        const int restingOrder = s.order(name);
        const Vec2 to = c.onBucket ? s.zone().centre() : Vec2(-3.5f, 0.0f);
        s.drag(name, to, Vec2(0.0f), 0.6, false);
        // Held: in front of everything, with the arrow over the bucket.
        EXPECT_EQ(s.order(name), 200);
        const Vec3 arrow = s.world("Arrow");
        EXPECT_NEAR(arrow.x, s.world("balti").x, kNear);
        EXPECT_GE(arrow.y, s.world("balti").y + 1.3f - kNear);
        EXPECT_LE(arrow.y, s.world("balti").y + 1.5f + kNear);
        EXPECT_FLOAT_EQ(spriteOf(s.object("Arrow"))->alpha(), 1.0f);
        s.h.engine().pointer().fingerUp();
        s.h.runFrames(1);

        EXPECT_EQ(p.parent(), segment);
        EXPECT_EQ(p.localPosition(), home);
        EXPECT_GT(segment->position().x, segmentAtPress + 1.0f);  // it went on without it
        EXPECT_EQ(s.order(name), restingOrder);
        EXPECT_FLOAT_EQ(spriteOf(s.object("Arrow"))->alpha(), 0.0f);
        EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), 0);
        EXPECT_EQ(GameManager::Instance().LeftCount, 0);
        EXPECT_TRUE(s.draggable(name));
        const auto lines = s.h.logLines();
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", home.x, home.y, home.z);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(" Down Pos ") + text), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(" Up Pos ") + text), 1);

        if (c.onBucket) continue;
        // Picked again, it goes in.
        s.intoBucket(c.potato);
        EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), 1);
        EXPECT_EQ(p.parent(), nullptr);
    }
}

// The drop rules: the bucket takes a damaged potato as soon as its box meets the zone's, from
// wherever the finger holds it, and not when it stops just short.
TEST(Stage4, TheBucketTakesAPotatoTouchingItsZoneWhereverItIsHeld) {
    struct Case {
        const char* what;
        Vec2 grab;      // where on the potato the finger holds it, from its centre
        float overlap;  // how far the potato's box reaches into the zone's top edge
        bool taken;
    };
    const std::vector<Case> cases = {
        {"held in the middle, well in", Vec2(0.0f), 1.0f, true},
        {"held at the left end, well in", Vec2(-0.4f, 0.0f), 1.0f, true},
        {"held at the top right, well in", Vec2(0.4f, 0.3f), 1.0f, true},
        {"just over the edge", Vec2(0.0f), 0.03f, true},
        {"just short of the edge", Vec2(0.0f), -0.03f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage4 s;
        s.waitFor("AddDrag");
        s.waitInView("p6");
        const WorldBox box = s.object("p6").get<BoxCollider>()->worldBox();
        const float below = box.centre().y - box.min().y;  // centre to lowest point
        const WorldBox zone = s.zone();
        const Vec2 to(zone.centre().x, zone.max().y + below - c.overlap);
        s.drag("p6", to, c.grab);
        EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), c.taken ? 1 : 0);
        EXPECT_EQ(s.object("p6").parent() == nullptr, c.taken);
    }
}

// A child picks a damaged potato off the moving belt wherever the finger lands on it and lets
// go with the finger on the bucket: it goes in, whatever part was held. Each row is one grab
// point; its damaged potatoes go, one after another, to the rim's left, middle and right, the
// bucket's belly and its foot.
TEST(Stage4, ADropWithTheFingerOnTheBucketTakesWhateverPartOfThePotatoIsHeld) {
    const std::vector<std::pair<const char*, Vec2>> grips = {// from the potato's box centre
                                                             {"left end", {-0.45f, 0.0f}},
                                                             {"right end", {0.45f, 0.0f}},
                                                             {"middle", {0.0f, 0.0f}},
                                                             {"top", {0.0f, 0.35f}},
                                                             {"bottom", {0.0f, -0.35f}}};
    // On the bucket as drawn (x 1.975 .. 3.975, y -2.6 .. -0.4).
    const std::vector<std::pair<const char*, Vec2>> targets = {{"rim, left", {2.15f, -0.5f}},
                                                               {"rim, middle", {2.975f, -0.5f}},
                                                               {"rim, right", {3.8f, -0.5f}},
                                                               {"belly", {2.975f, -1.5f}},
                                                               {"foot", {2.975f, -2.45f}}};
    for (const auto& [part, grip] : grips) {
        Stage4 s;
        s.waitFor("AddDrag");
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto& [where, target] = targets[i];
            SCOPED_TRACE(std::string("held by the ") + part + ", finger on the " + where);
            const std::string name = potato(kDamaged[i]);
            s.waitInView(name);
            s.drag(name, target - grip, grip);
            EXPECT_EQ(s.object(name).parent(), nullptr) << "not taken";
            EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), static_cast<int>(i) + 1);
        }
    }
}

// Each potato taken drops into the bucket at a spot of its own and stays there, shrunk, in
// front of the bucket's inside and behind its front.
TEST(Stage4, PotatoesLandInTheBucketEachAtItsOwnSpot) {
    Stage4 s;
    s.waitFor("AddDrag");
    for (int n : kDamaged) s.intoBucket(n);
    s.h.runSeconds(1.5);
    const Vec3 bucket = s.world("balti");
    std::set<float> spots;
    for (int n : kDamaged) {
        GameObject& p = s.object(potato(n));
        SCOPED_TRACE(p.name());
        EXPECT_EQ(p.parent(), nullptr);
        EXPECT_EQ(p.tag(), "Untagged");
        EXPECT_FALSE(p.get<BoxCollider>()->enabled());
        EXPECT_FALSE(s.draggable(p.name()));
        const Vec3 at = p.position();
        EXPECT_GE(at.x, 2.65f - 1e-4f);
        EXPECT_LE(at.x, 3.3f + 1e-4f);
        EXPECT_NEAR(at.y, bucket.y - 0.45f, kNear);
        EXPECT_NEAR(p.localScale().x, 0.8f, kNear);
        EXPECT_NEAR(p.localScale().y, 0.8f, kNear);
        EXPECT_EQ(s.order(p.name()), 100);
        EXPECT_GT(s.order(p.name()), s.order("balti"));
        EXPECT_LT(s.order(p.name()), s.order("baltiFront"));
        spots.insert(at.x);
    }
    EXPECT_GT(spots.size(), 5u);  // drawn afresh for each potato
}

// The four segments make one seamless belt across the widest view the game shows, wrap out of
// sight, and never carry a potato into the bucket's zone by themselves.
TEST(Stage4, ConveyorSegmentsTileSeamlesslyWhileTheyCirculate) {
    Stage4 s;
    s.waitFor("AddDrag");
    constexpr float kPitch = 9.9f, kCircuit = 39.6f, kWidestHalfView = 6.5f;
    const WorldBox zone = s.zone();
    for (int frame = 0; frame < 60 * 45; ++frame) {  // more than two circuits
        s.h.runFrames(1);
        std::vector<float> left;
        for (const auto& segment : kSegments) left.push_back(s.world(segment).x);
        // Each segment spans [x, x + pitch]; together they cover the view without a gap.
        std::vector<float> sorted = left;
        std::sort(sorted.begin(), sorted.end());
        float covered = -kWidestHalfView;
        for (float x : sorted)
            if (x <= covered + 1e-3f) covered = std::max(covered, x + kPitch);
        ASSERT_GE(covered, kWidestHalfView) << "gap at x " << covered << ", frame " << frame;
        // Around the ring the segments stay one pitch apart.
        for (std::size_t i = 0; i < left.size(); ++i) {
            const float gap = std::fmod(left[(i + 1) % 4] - left[i] + 2 * kCircuit, kCircuit);
            ASSERT_NEAR(std::fmod(gap + 1e-3f, kPitch), 1e-3f, 2e-3f) << kSegments[i];
        }
    }
    EXPECT_GE(s.count("bar"), 2);
    EXPECT_GE(s.count("bar4"), 2);
    EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), 0);
    for (int n = 1; n <= 20; ++n) {
        const WorldBox p = s.object(potato(n)).get<BoxCollider>()->worldBox();
        EXPECT_FALSE(p.overlaps(zone)) << n;
    }
}

// The zone acts only on its own object's name: the same zone on the bucket itself takes nothing.
TEST(Stage4, AZoneOnAnObjectOfAnotherNameTakesNothing) {
    Stage4 s;
    s.waitFor("AddDrag");
    const WorldBox zone = s.zone();
    s.object("BaltiCollider").get<BoxCollider>()->setEnabled(false);
    GameObject& bucket = s.object("balti");
    auto& box = bucket.add<BoxCollider>();
    box.setSize(zone.max() - zone.min());
    box.setOffset(zone.centre() - Vec2(bucket.position()));
    bucket.add<BaltiCollider>();
    s.h.runFrames(1);
    s.intoBucket(3);
    EXPECT_EQ(s.logCount(" Damage  And Balti  Collision  "), 0);
    EXPECT_EQ(s.object("p3").tag(), "damage");
    EXPECT_NE(s.object("p3").parent(), nullptr);
}

// The self-playing child finishes the stage from what it sees: it picks damaged-looking
// potatoes only; with mistakes on it also tries good ones and drops some short, and still
// finishes.
TEST(Stage4, TheSelfPlayingChildPicksOnlyDamagedPotatoesByLook) {
    struct Case {
        std::uint32_t seed;
        double mistakes;
    };
    const std::vector<Case> cases = {{1, 0.0}, {2, 0.0}, {3, 0.5}, {4, 0.5}, {5, 0.5}};
    int goodTries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", mistakes " + std::to_string(c.mistakes));
        Stage4 s(c.seed);
        Autoplay child(AutoplaySettings{c.seed, c.mistakes, FinaleChoice::Replay});
        Engine& engine = s.h.engine();
        const bool finished = testing::driveUntil(
            engine, child, [&] { return engine.scene().index() != kScene; }, 300.0);
        ASSERT_TRUE(finished) << "the child did not finish the stage";
        EXPECT_EQ(s.count("Step20"), 1);
        for (const auto& e : s.h.eventsOf("error"))  // at most the next scene, if it is missing
            EXPECT_NE(e["text"].get<std::string>().find("no scene file for scene 6"),
                      std::string::npos)
                << e["text"];
        int tries = 0;
        for (const auto& e : s.h.eventsOf("press")) {
            if (e["scene"] != kScene || e["object"].is_null()) continue;
            const std::string name = e["object"];
            if (name.rfind("p", 0) != 0) continue;
            const int n = std::stoi(name.substr(1));
            const bool good = std::count(kGood.begin(), kGood.end(), n) > 0;
            if (c.mistakes == 0.0) {
                EXPECT_FALSE(good) << "picked " << name;
            }
            tries += good;
        }
        goodTries += tries;
        if (c.mistakes == 0.0) {
            EXPECT_EQ(child.stats().drags, 11);
            EXPECT_EQ(child.stats().dragsTaken, 11);
        }
    }
    EXPECT_GT(goodTries, 0);
}

// Random taps, drags and long presses for a while do not keep the child from finishing.
TEST(Stage4, AfterRandomInputTheChildStillFinishes) {
    for (std::uint32_t seed : {11u, 12u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Stage4 s(seed);
        Engine& engine = s.h.engine();
        Monkey monkey(seed, {"yes", "next"});
        testing::driveUntil(
            engine, monkey, [] { return false; }, 30.0);
        monkey.liftFinger(engine);
        ASSERT_EQ(engine.scene().index(), kScene);
        Autoplay child(AutoplaySettings{seed, 0.0, FinaleChoice::Replay});
        const bool finished = testing::driveUntil(
            engine, child, [&] { return engine.scene().index() != kScene; }, 300.0);
        EXPECT_TRUE(finished);
        EXPECT_EQ(s.count("Step20"), 1);
    }
}

// The same stage through the binary with the input script the screenshots use.
TEST(Stage4, PlayScriptTakesTheStageToTheNextButton) {
    const testing::ScriptRun run = testing::playScript(kScene, "stage4_play.txt", 25);
    EXPECT_EQ(run.logCount(" Damage  And Balti  Collision  "), 11) << run.output.substr(0, 2000);
    EXPECT_EQ(run.times("Step20"), 1);
    ASSERT_FALSE(run.steps.empty());
    EXPECT_EQ(run.steps.back(), "play");
}

}  // namespace
}  // namespace spud
