// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/child_view.h"
#include "app/autoplay/drag_gesture.h"
#include "app/autoplay/monkey.h"
#include "kit/stage_handle.h"
#include "platform/collision/collider.h"
#include "platform/core/random.h"
#include "platform/render/sprite.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;

// A tool handle like the shovel's: hides "Arrow1" and puts "Arrow" just above "hole".
class TestToolHandle final : public StageHandle {
  public:
    std::string_view className() const override { return "TestToolHandle"; }

  protected:
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override { return relativeTo("hole", 0.0f, 0.5f); }
};

// The tool's blade: takes the tool when it meets "hole", then shows "next".
class TestBladeZone final : public Component {
  public:
    std::string_view className() const override { return "TestBladeZone"; }
    void onTriggerEnter(GameObject& other) override {
        if (other.name() != "hole") return;
        engine().log().line("taken");
        GameObject& tool = *gameObject().parent();
        tool.removeAll<DragHandle>();
        tool.get<BoxCollider>()->setEnabled(false);
        other.get<BoxCollider>()->setEnabled(false);
        scene().setActive("next", true);
    }
};

void registerAll(ComponentRegistry& registry) {
    testing::TestController::registerIn(registry);
    registry.add<TestToolHandle>("TestToolHandle");
    registry.add<TestBladeZone>("TestBladeZone");
}

struct DragScene {
    Harness h{testing::fixtureDir(), 1, registerAll};
    DragScene() {
        EXPECT_TRUE(h.load(37));
        h.scene().find("tool")->add<TestToolHandle>();
        h.runFrames(1);
    }
    double timeOfLog(const std::string& text) const {
        for (const auto& e : h.eventsOf("log"))
            if (e["text"] == text) return e["t"].get<double>();
        return -1.0;
    }
};

TEST(Autoplay, BringsTheToolsBladeToTheHoleThenTapsNext) {
    DragScene s;
    Autoplay child(AutoplaySettings{});
    Engine& engine = s.h.engine();
    const bool done = s.h.runUntil(
        [&] {
            child.beforeFrame(engine);
            return s.timeOfLog("ping") >= 0.0;
        },
        10.0);
    ASSERT_TRUE(done);
    EXPECT_EQ(s.h.logLines(), (std::vector<std::string>{"taken", "ping"}));
    const AutoplayStats& st = child.stats();
    EXPECT_EQ(st.drags, 1);
    EXPECT_EQ(st.dragsTaken, 1);
    EXPECT_EQ(st.taps, 1);
    EXPECT_EQ(st.mistakes, 0);
    // Two reactions of 0.3 to 1 s each, and nothing but the child's own time in between.
    EXPECT_GE(st.reactionSeconds, 2 * ReactionClock::kShortest);
    EXPECT_LE(st.reactionSeconds, 2 * ReactionClock::kLongest + 0.05);
    const double taken = s.timeOfLog("taken");
    EXPECT_LE(s.timeOfLog("ping"), st.reactionSeconds + st.handSeconds + 0.1);
    // The drag went at finger speed: the blade starts 5.4 units from the hole.
    EXPECT_GE(taken, ReactionClock::kShortest + 5.0 / DragGesture::kFingerSpeed);
    // The press went to the tool, and the finger was lifted after the zone took it.
    const auto presses = s.h.eventsOf("press");
    ASSERT_GE(presses.size(), 2u);
    EXPECT_EQ(presses[0]["object"], "tool");
    EXPECT_EQ(presses[1]["object"], "next");
    // The child draws from its own generator: the game's numbers are untouched.
    EXPECT_EQ(engine.random().range(0.0f, 1.0f), Random(1).range(0.0f, 1.0f));
}

TEST(Autoplay, OnlyMistakesMeansDisabledButtonsEmptySpaceBackKeysAndShortDrops) {
    {
        Harness h{testing::fixtureDir(), 1, registerAll};
        ASSERT_TRUE(h.load(34));
        AutoplaySettings settings;
        settings.mistakes = 1.0;
        Autoplay child(settings);
        h.runUntil(
            [&] {
                child.beforeFrame(h.engine());
                return false;
            },
            60.0);
        EXPECT_TRUE(h.logLines().empty()) << "no enabled button was tapped";
        EXPECT_FALSE(h.eventsOf("back").empty());
        const auto presses = h.eventsOf("press");
        EXPECT_GE(presses.size(), 20u);
        for (const auto& p : presses) EXPECT_TRUE(p["object"].is_null()) << p.dump();
        EXPECT_EQ(child.stats().taps, 0);
        EXPECT_GE(child.stats().mistakes, 40);
    }
    {
        DragScene s;
        AutoplaySettings settings;
        settings.mistakes = 1.0;
        Autoplay child(settings);
        s.h.runUntil(
            [&] {
                child.beforeFrame(s.h.engine());
                return false;
            },
            60.0);
        EXPECT_EQ(s.timeOfLog("taken"), -1.0) << "every drag was let go short of the hole";
        std::size_t toolPresses = 0;
        for (const auto& p : s.h.eventsOf("press")) toolPresses += p["object"] == "tool";
        EXPECT_GE(toolPresses, 5u);
        EXPECT_EQ(s.h.scene().find("tool")->position(), Vec3(4.0f, 1.8f, 0.0f));
    }
}

// An exit dialog over the disabled menu buttons: a mistaken tap on a disabled button must not
// land on "yes" in front of it, whatever the child does.
TEST(Autoplay, AMistakenTapOnADisabledButtonNeverReachesTheButtonInFront) {
    for (const double mistakes : {1.0, 0.5}) {
        Harness h{testing::fixtureDir(), 1, registerAll};
        ASSERT_TRUE(h.load(38));
        AutoplaySettings settings;
        settings.mistakes = mistakes;
        Autoplay child(settings);
        h.runUntil(
            [&] {
                child.beforeFrame(h.engine());
                return false;
            },
            30.0);
        for (const auto& p : h.eventsOf("press")) EXPECT_NE(p["object"], "yes") << p.dump();
        EXPECT_EQ(h.eventsOf("scene_load").size(), 1u);
        EXPECT_GE(child.stats().mistakes, 5);
    }
}

TEST(Autoplay, SameSeedSameRunOtherSeedOtherTimes) {
    auto runWith = [](std::uint32_t seed) {
        DragScene s;
        AutoplaySettings settings;
        settings.seed = seed;
        Autoplay child(settings);
        s.h.runUntil(
            [&] {
                child.beforeFrame(s.h.engine());
                return s.timeOfLog("ping") >= 0.0;
            },
            10.0);
        return s.timeOfLog("ping");
    };
    EXPECT_DOUBLE_EQ(runWith(4), runWith(4));
    EXPECT_NE(runWith(4), runWith(5));
}

TEST(ChildView, AnArrowPointsAtTheZoneBelowItNotAtThingsToPickUp) {
    DragScene s;
    const ChildView view(s.h.engine());
    GameObject& tool = *s.h.scene().find("tool");
    GameObject& hole = *s.h.scene().find("hole");
    EXPECT_EQ(view.targetBelow(Vec2(-2.0f, -1.0f), &tool), &hole);
    EXPECT_EQ(view.targetBelow(Vec2(-2.0f, -2.5f), &tool), nullptr);  // the hole is above
    EXPECT_EQ(view.targetBelow(Vec2(-4.0f, -1.0f), &tool), nullptr);  // too far to the side
    // Over the tool: the tool and its blade are what is being dragged.
    EXPECT_EQ(view.targetBelow(Vec2(4.0f, 2.5f), &tool), nullptr);
    // A draggable thing is never a target, even when nothing is being dragged.
    EXPECT_EQ(view.targetBelow(Vec2(4.0f, 2.2f), &hole), s.h.scene().find("blade"));
    tool.get<BoxCollider>()->setOffset(
        Vec2(0.0f, -1.5f));  // the tool's own collider is nearest now
    EXPECT_EQ(view.targetBelow(Vec2(4.0f, 1.0f), &hole), s.h.scene().find("blade"));
    // The blade is the tool's working part: not a target while the tool is dragged.
    EXPECT_EQ(view.targetBelow(Vec2(3.0f, 0.7f), &tool), nullptr);
}

TEST(DragGesture, DroppedShortTheToolGoesHomeAndTheHintComesBack) {
    DragScene s;
    GameObject& tool = *s.h.scene().find("tool");
    DragGesture drag(tool, Vec2(4.0f, 1.8f), 0.5f);
    ChildView view(s.h.engine());
    DragGesture::Outcome outcome = DragGesture::Outcome::Going;
    Vec3 furthest = tool.position();
    for (int frame = 0; frame < 600 && outcome == DragGesture::Outcome::Going; ++frame) {
        outcome = drag.advance(view);
        s.h.runFrames(1);
        if (tool.position().x < furthest.x) furthest = tool.position();
    }
    s.h.runFrames(1);
    EXPECT_EQ(outcome, DragGesture::Outcome::Dropped);
    EXPECT_LT(furthest.x, 2.0f);  // it did travel towards the hole...
    EXPECT_GT(furthest.x, 0.0f);  // ...but stopped about half way
    EXPECT_EQ(tool.position(), Vec3(4.0f, 1.8f, 0.0f));
    EXPECT_EQ(spriteOf(*s.h.scene().find("Arrow"))->alpha(), 0.0f);
    EXPECT_EQ(spriteOf(*s.h.scene().find("Arrow1"))->alpha(), 1.0f);
    EXPECT_TRUE(s.h.logLines().empty());
}

TEST(DragGesture, WhenSomethingInFrontTakesTheFingerItLetsGoAtOnce) {
    DragScene s;
    GameObject& tool = *s.h.scene().find("tool");
    s.h.scene().setActive("next", true);
    s.h.scene().find("next")->setPosition(tool.position());  // a button drawn over the tool
    spriteOf(*s.h.scene().find("next"))->setSortingOrder(50);
    DragGesture drag(tool, Vec2(tool.position()));
    ChildView view(s.h.engine());
    EXPECT_EQ(drag.advance(view), DragGesture::Outcome::Going);
    s.h.runFrames(1);
    EXPECT_EQ(drag.advance(view), DragGesture::Outcome::Dropped);
    EXPECT_EQ(s.h.logLines(), (std::vector<std::string>{"ping"}));
}

TEST(DragGesture, WithoutAnArrowToFollowTheFingerLetsGoAtOnce) {
    DragScene s;
    GameObject& tool = *s.h.scene().find("tool");
    tool.removeAll<DragHandle>();
    s.h.runFrames(1);
    tool.add<Drag>();  // bare mechanics: puts no arrow anywhere
    s.h.runFrames(1);
    DragGesture drag(tool, Vec2(4.0f, 1.8f));
    ChildView view(s.h.engine());
    EXPECT_EQ(drag.advance(view), DragGesture::Outcome::Going);  // finger down
    s.h.runFrames(1);
    EXPECT_EQ(drag.advance(view), DragGesture::Outcome::Dropped);
}

TEST(Autoplay, MistakesStillFinishTheScene) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        DragScene s;
        AutoplaySettings settings;
        settings.seed = seed;
        settings.mistakes = 0.5;
        Autoplay child(settings);
        const bool done = s.h.runUntil(
            [&] {
                child.beforeFrame(s.h.engine());
                return s.timeOfLog("ping") >= 0.0;
            },
            60.0);
        EXPECT_TRUE(done) << "seed " << seed;
        EXPECT_EQ(s.h.engine().errorCount(), 0u) << "seed " << seed;
    }
}

TEST(Monkey, PressesAllOverButNeverTheButtonThatQuits) {
    Harness h{testing::fixtureDir(), 9, testing::TestController::registerIn};
    ASSERT_TRUE(h.load(36));
    Monkey monkey(9);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        monkey.beforeFrame(h.engine());
        h.runFrames(1);
    }
    monkey.liftFinger(h.engine());
    h.runFrames(1);
    EXPECT_GT(monkey.events(), 50);
    std::set<std::string> pressed;
    for (const auto& e : h.eventsOf("press"))
        if (e["object"].is_string()) pressed.insert(e["object"].get<std::string>());
    EXPECT_TRUE(pressed.count("no") && pressed.count("replay") && pressed.count("rateUs"));
    EXPECT_FALSE(pressed.count("yes"));
    EXPECT_TRUE(h.eventsOf("scene_load").size() == 1u);  // "yes" would have left the scene
    EXPECT_FALSE(h.eventsOf("back").empty());
    EXPECT_FALSE(h.engine().pointer().fingerIsDown());
}

}  // namespace
}  // namespace spud
