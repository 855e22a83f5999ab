// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_motion.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;

constexpr double kFrame = 1.0 / 60.0;

// A stage controller for the tests: its steps log their names, an optional per-frame handler
// issues requests like the game's handlers, and `chain` runs whatever the test hands it.
class Stage : public Controller {
  public:
    // The names registered here are what then() and invokeAfter() refer to. "chain" and "issue"
    // run the same method, so a test can tell from the event's name whether a tween or a timed
    // call led there.
    Stage() {
        defineSteps<Stage>({{"a", &Stage::a},
                            {"b", &Stage::b},
                            {"c", &Stage::c},
                            {"cd1", &Stage::cd1},
                            {"chain", &Stage::chain},
                            {"issue", &Stage::chain}});
    }
    std::string_view className() const override { return "TweenStage"; }
    void update() override {
        if (everyFrame) everyFrame(*this);
    }
    void a() { engine().log().line("a"); }
    void b() { engine().log().line("b"); }
    void c() { engine().log().line("c"); }
    // Puts "cloud1" back at the left edge, as the game's cloud step does.
    void cd1() {
        if (GameObject* cloud = scene().find("cloud1"))
            cloud->setLocalPosition(Vec3(-6.0f, 1.98f, 0.0f));
    }
    void chain() {
        if (next) next(*this);
    }

    // Both handlers may be left empty, in which case nothing happens. Handlers receive the stage
    // itself, so they can issue requests without capturing it.
    std::function<void(Stage&)> everyFrame;
    std::function<void(Stage&)> next;
};

// Sets up a harness with one stage that acts as the requesting controller. No fixture scene is
// loaded at first; tests create the objects they need by name, because the stage's tween() looks
// its target up by name.
class Tweens : public ::testing::Test {
  protected:
    Tweens()
        : h(testing::fixtureDir(), 1, testing::TestController::registerIn),
          stage(h.scene().create("scene1").add<Stage>()) {}

    GameObject& object(const std::string& name, Vec3 position = Vec3(0.0f)) {
        GameObject& o = h.scene().create(name);
        o.setLocalPosition(position);
        return o;
    }
    TweenEngine& tweens() { return h.engine().tweens(); }
    // Frames in which the named step ran.
    std::vector<long> framesOf(const std::string& step) const {
        std::vector<long> frames;
        for (const auto& e : h.eventsOf("step"))
            if (e["name"] == step) frames.push_back(e["frame"].get<long>());
        return frames;
    }
    long frame() { return h.engine().frame(); }
    // Runs up to and including the frame at the given game time.
    void at(double seconds) {
        // frame() is the number of the next frame to run, hence the extra one. In a fresh harness
        // at(0.5) runs 31 frames, 0 to 30; a following at(1.1) aims for frame 66 and runs 66 - 31
        // + 1 = 36 more. Times within a test must therefore increase.
        const long target = std::lround(seconds * 60.0);
        ASSERT_GE(target, frame());
        h.runFrames(static_cast<int>(target - frame() + 1));
    }

    // Must be declared before the stage, which is created inside the harness's scene: members are
    // initialised in order of declaration.
    Harness h;
    Stage& stage;
};

// ---------------------------------------------------------------------------------------------
// Timing

TEST_F(Tweens, ATweenEndsDelayPlusDurationAfterTheFrameOfItsRequest) {
    struct Case {
        const char* what;
        TweenRequest request;
        double seconds;  // from the request to the completion
    };
    const Case cases[] = {
        {"time 1, delay 0.1",
         TweenRequest::move().to(1.0f).time(1).after(0.1f).then(StepName::unchecked("a")), 1.1},
        {"time 0.5", TweenRequest::move().to(1.0f).time(0.5f).then(StepName::unchecked("a")), 0.5},
        {"time 0.7, delay 0.3",
         TweenRequest::move().to(1.0f).time(0.7f).after(0.3f).then(StepName::unchecked("a")), 1.0},
        {"time 0: the same frame",
         TweenRequest::move().to(1.0f).time(0).then(StepName::unchecked("a")), 0.0},
        {"speed 0.3 over 12 units",
         TweenRequest::move().to(6.0f).speed(0.3f).then(StepName::unchecked("a")), 40.0},
        {"speed 2.5 along a 3-4-5 diagonal",
         TweenRequest::move().to(-3.0f, 4.0f).speed(2.5f).then(StepName::unchecked("a")), 2.0},
        {"speed 0.1 over 0.02 of scale",
         TweenRequest::scale().to(0.98f).speed(0.1f).then(StepName::unchecked("a")), 0.2},
        {"speed 360 over 720 degrees",
         TweenRequest::rotate().to({}, {}, 1080.0f).speed(360).then(StepName::unchecked("a")), 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness run;
        Stage& s = run.scene().create("scene1").add<Stage>();
        GameObject& o = run.scene().create("box");
        o.setLocalPosition(Vec3(-6.0f, 0.0f, 0.0f));
        // Requested from a timed call that runs in the frame at 0.5 s.
        s.next = [&](Stage& st) { st.tween("box", c.request); };
        s.invokeAfter(StepName::unchecked("issue"), 0.5);
        run.runSeconds(0.5 + c.seconds + 0.5);
        const auto steps = run.eventsOf("step");
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0]["frame"], 30);
        EXPECT_EQ(steps[1]["name"], "a");
        EXPECT_NEAR(steps[1]["t"].get<double>(), 0.5 + c.seconds, kFrame);
    }
}

TEST_F(Tweens, TheTargetIsReachedExactlyInTheCompletionFrameAndNotBefore) {
    GameObject& box = object("box");
    stage.tween("box", TweenRequest::move()
                           .to(2.0f, 1.0f)
                           .time(1)
                           .after(0.1f)
                           .easing("easeOutBounce")
                           .then(StepName::unchecked("a")));
    const long requested = frame();
    h.runFrames(66);
    EXPECT_TRUE(framesOf("a").empty());
    EXPECT_NE(box.position(), Vec3(2.0f, 1.0f, 0.0f));
    h.runFrames(1);
    EXPECT_EQ(framesOf("a"), std::vector<long>{requested + 66});
    EXPECT_EQ(box.position(), Vec3(2.0f, 1.0f, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Axes and spaces

TEST_F(Tweens, OnlyTheNamedAxesChangeAndTheOthersKeepTheirCurrentValues) {
    GameObject& box = object("box", Vec3(0.0f, 3.0f, 4.0f));
    // Only x is named. A tween that wrote back the whole position it started from would undo the
    // change to y made halfway through.
    stage.tween("box", TweenRequest::move().to(2.0f).time(1));
    at(0.5);
    EXPECT_NEAR(box.position().x, 1.0f, 1e-4);
    // Something else moves y while x glides: the tween leaves it alone.
    box.setLocalPosition(Vec3(box.localPosition().x, -1.0f, 4.0f));
    at(1.1);
    EXPECT_EQ(box.position(), Vec3(2.0f, -1.0f, 4.0f));

    GameObject& sign = object("sign");
    sign.setLocalScale(Vec3(1.0f, 2.0f, 3.0f));
    // An empty first argument leaves x out, so y alone is tweened.
    stage.tween("sign", TweenRequest::scale().to({}, 0.5f).time(0.5f));
    at(1.7);
    EXPECT_EQ(sign.localScale(), Vec3(1.0f, 0.5f, 3.0f));
}

TEST_F(Tweens, MoveTargetsAreWorldPositionsAndScaleTargetsLocalScales) {
    GameObject& holder = object("holder", Vec3(10.0f, 5.0f, 0.0f));
    holder.setLocalScale(Vec3(2.0f));
    GameObject& item = h.scene().create("item", &holder);
    item.setLocalPosition(Vec3(1.0f, 1.0f, 0.0f));
    // The item starts at world (12, 7), as the holder doubles its local (1, 1) and adds (10, 5).
    // Reaching world (4, 1) means a local position of (-3, -2), so mistaking one space for the
    // other would show at once.
    stage.tween("item", TweenRequest::move().to(4.0f, 1.0f).time(0.5f));
    stage.tween("item", TweenRequest::scale().to(0.5f, 0.5f).time(0.5f));
    h.runSeconds(0.6);
    EXPECT_NEAR(item.position().x, 4.0f, 1e-4);
    EXPECT_NEAR(item.position().y, 1.0f, 1e-4);
    EXPECT_EQ(item.localScale(), Vec3(0.5f, 0.5f, 1.0f));
}

// Where a sprite growing or shrinking into place comes to rest (drawn sharp there in time),
// and whether its size is changing at all.
TEST_F(Tweens, TheScaleTargetIsKnownOnlyWhileAOneShotScaleTweenRuns) {
    GameObject& card = object("card");
    // The axes start at different values so that the reported target reveals which ones came from
    // the request and which from the card.
    card.setLocalScale(Vec3(0.0f, 0.5f, 1.0f));
    EXPECT_FALSE(tweens().scaleTarget(card));
    EXPECT_FALSE(tweens().resizing(card));
    stage.tween("card", TweenRequest::scale().to(1.2f).time(0.5f).after(0.2f));
    at(0.1);
    EXPECT_FALSE(tweens().scaleTarget(card)) << "still waiting out its delay";
    EXPECT_FALSE(tweens().resizing(card));
    at(0.3);
    // The axes it leaves alone stay as they are.
    EXPECT_EQ(tweens().scaleTarget(card), Vec3(1.2f, 0.5f, 1.0f));
    EXPECT_TRUE(tweens().resizing(card));
    // No frame runs between pause and resume, so the tween still ends at 0.7 s, its delay of 0.2
    // plus 0.5, and is over by 0.8 s.
    tweens().pause(card);
    EXPECT_FALSE(tweens().scaleTarget(card)) << "paused";
    EXPECT_FALSE(tweens().resizing(card));
    tweens().resume(card);
    EXPECT_TRUE(tweens().scaleTarget(card));
    at(0.8);
    EXPECT_FALSE(tweens().scaleTarget(card)) << "come to rest";
    EXPECT_FALSE(tweens().resizing(card));
    // A pulse never comes to rest, though its size keeps changing; a move is no scale.
    stage.tween("card",
                TweenRequest::scale().to(2.0f, 2.0f).time(0.5f).looping(LoopMode::PingPong));
    // Runs beside the pulse, as it is of another kind. It must neither supply a scale target nor
    // hide that the size is changing.
    stage.tween("card", TweenRequest::move().to(3.0f).time(1.0f));
    at(1.0);
    EXPECT_FALSE(tweens().scaleTarget(card));
    EXPECT_TRUE(tweens().resizing(card));
}

// ---------------------------------------------------------------------------------------------
// Rotation targets

TEST(TweenRotation, AZTargetIsTakenByAtMostOneTurnFromTheCurrentAngle) {
    struct Case {
        const char* what;
        float startZ;
        TweenRequest request;
        Vec3 end;
        double seconds;
    };
    const auto spin = [](float z, float speed) {
        return TweenRequest::rotate().to({}, {}, z).speed(speed).then(StepName::unchecked("a"));
    };
    const Case cases[] = {
        {"-1080 from 0 turns 720 clockwise", 0.0f, spin(-1080.0f, 45.0f), {0, 0, -720}, 16.0},
        {"1080 from 0 turns 720 the other way", 0.0f, spin(1080.0f, 360.0f), {0, 0, 720}, 2.0},
        {"wobble: -5 from 5", 5.0f, spin(-5.0f, 45.0f), {0, 0, -5}, 10.0 / 45.0},
        {"long turn: -15000 from 5", 5.0f, spin(-15000.0f, 20.0f), {0, 0, -14640}, 14645.0 / 20.0},
        {"angle read in 0..360: 0 from -90", -90.0f, spin(0.0f, 90.0f), {0, 0, 360}, 1.0},
        {"after a spin: 0 from 725", 725.0f, spin(0.0f, 10.0f), {0, 0, 0}, 0.5},
        {"exactly 180 above stays", 0.0f, spin(180.0f, 90.0f), {0, 0, 180}, 2.0},
        {"just over 180 above is lowered", 0.0f, spin(181.0f, 179.0f), {0, 0, -179}, 1.0},
        {"over 180 below is raised", 300.0f, spin(100.0f, 160.0f), {0, 0, 460}, 1.0},
        {"x is taken as given",
         0.0f,
         TweenRequest::rotate().to(540.0f).speed(270).then(StepName::unchecked("a")),
         {540, 0, 0},
         2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        Stage& s = h.scene().create("scene1").add<Stage>();
        GameObject& o = h.scene().create("mud");
        o.setLocalEulerAngles(Vec3(0.0f, 0.0f, c.startZ));
        s.tween("mud", c.request);
        const int half = static_cast<int>(std::lround(c.seconds * 60.0)) / 2;
        h.runFrames(half + 1);
        // Halfway in time is halfway in angle: the speed applies to the adjusted distance.
        const Vec3 from(0.0f, 0.0f, wrapDegrees(c.startZ));
        const Vec3 halfway = from + (c.end - from) * static_cast<float>(half / (c.seconds * 60.0));
        EXPECT_NEAR(o.eulerAngles().z, halfway.z, 0.05f);
        EXPECT_NEAR(o.eulerAngles().x, halfway.x, 0.05f);
        h.runUntil([&] { return !h.eventsOf("step").empty(); }, c.seconds + 1.0);
        ASSERT_EQ(h.eventsOf("step").size(), 1u);
        EXPECT_NEAR(h.eventsOf("step")[0]["t"].get<double>(), c.seconds, kFrame + 1e-6);
        EXPECT_EQ(o.eulerAngles(), c.end);
    }
}

TEST_F(Tweens, ALoopingRotationStartsEachCycleFromItsStartAngle) {
    GameObject& wheel = object("wheel");
    wheel.setLocalEulerAngles(Vec3(0.0f, 0.0f, 360.0f));  // reads as 0
    stage.tween("wheel", TweenRequest::rotate()
                             .to({}, {}, -1080.0f)
                             .speed(45)
                             .looping(LoopMode::Loop)
                             .then(StepName::unchecked("a")));
    at(8.0);
    EXPECT_NEAR(wheel.eulerAngles().z, -360.0f, 0.05f);
    at(16.0);  // end of the first cycle: back at the start angle
    EXPECT_NEAR(wheel.eulerAngles().z, 0.0f, 0.05f);
    at(20.0);
    EXPECT_NEAR(wheel.eulerAngles().z, -180.0f, 0.05f);
    at(84.0);  // five more whole cycles
    EXPECT_NEAR(wheel.eulerAngles().z, -180.0f, 0.05f);
    EXPECT_TRUE(framesOf("a").empty()) << "an endless tween never completes";
}

// ---------------------------------------------------------------------------------------------
// Loop modes

TEST_F(Tweens, APingPongPulseSwingsBetweenItsStartScaleAndTheTarget) {
    GameObject& next = object("next");
    next.setLocalScale(Vec3(0.8f, 0.8f, 1.0f));
    stage.tween("next", TweenRequest::scale()
                            .to(1.1f, 1.1f)
                            .time(0.5f)
                            .easing("easeInBounce")
                            .looping(LoopMode::PingPong));
    // Moves the clock forward through at(), so the calls below have to come in order of time.
    const auto scaleAt = [&](double seconds) {
        at(seconds);
        return next.localScale();
    };
    // The scale halfway through the outward leg, at 0.25 s. On the way back it must read the same
    // at 0.75 s; a return that eased afresh would give 1.1 minus the eased share instead, a
    // different value on a curve like this one.
    const float quarter = 0.8f + 0.3f * applyEase(Ease::InBounce, 0.5f);
    // Out along the curve, then back along the same curve reversed in time.
    EXPECT_NEAR(scaleAt(0.25).x, quarter, 1e-4);
    EXPECT_NEAR(scaleAt(0.5).x, 1.1f, 1e-4);
    EXPECT_NEAR(scaleAt(0.75).x, quarter, 1e-4);
    EXPECT_NEAR(scaleAt(1.0).x, 0.8f, 1e-4);
    EXPECT_NEAR(scaleAt(1.25).x, quarter, 1e-4);
    // A full swing lasts 1 s, out and back. After 30 swings plus one leg the pulse stands at the
    // target, and half a second later at the start, so no drift may build up over the cycles.
    EXPECT_NEAR(scaleAt(30.5).x, 1.1f, 1e-4);
    EXPECT_NEAR(scaleAt(31.0).y, 0.8f, 1e-4);
    EXPECT_EQ(next.localScale().z, 1.0f);
    // The swings belong to one running tween; they do not add new ones.
    EXPECT_EQ(tweens().count(), 1u);
}

TEST_F(Tweens, ALoopJumpsBackToItsStartAtTheEndOfEachCycle) {
    GameObject& belt = object("belt", Vec3(1.0f, 0.0f, 0.0f));
    stage.tween("belt", TweenRequest::move().to(3.0f).time(1).looping(LoopMode::Loop));
    // Runs frames 0 to 59, so the belt has covered 59/60 of its 2 units. Frame 60 already shows
    // the start of the next cycle, which means the target of 3 itself is never displayed.
    h.runFrames(60);
    EXPECT_NEAR(belt.position().x, 1.0f + 2.0f * 59.0f / 60.0f, 1e-4);
    h.runFrames(1);
    EXPECT_NEAR(belt.position().x, 1.0f, 1e-4);
    h.runFrames(30);
    EXPECT_NEAR(belt.position().x, 2.0f, 1e-4);
}

// ---------------------------------------------------------------------------------------------
// Meeting running tweens

TEST_F(Tweens, TheSameCloudRequestEveryFrameGlidesOnWithoutRestarting) {
    GameObject& cloud = object("cloud1", Vec3(-3.0f, 1.98f, 0.0f));
    stage.everyFrame = [](Stage& s) {
        s.tween("cloud1", TweenRequest::move()
                              .to(6.0f, 1.98f)
                              .speed(0.3f)
                              .easing("linear")
                              .then(StepName::unchecked("cd1")));
    };
    at(10.0);
    EXPECT_NEAR(cloud.position().x, 0.0f, 1e-4);
    EXPECT_NEAR(cloud.position().y, 1.98f, 1e-5);
    EXPECT_EQ(tweens().count(), 1u);
    // 9 units at 0.3 units per second: arrival, and the jump back to the left edge, at 30 s.
    at(30.0 - kFrame);
    EXPECT_TRUE(framesOf("cd1").empty());
    at(30.0);
    ASSERT_EQ(framesOf("cd1"), std::vector<long>{1800});
    EXPECT_EQ(cloud.position(), Vec3(-6.0f, 1.98f, 0.0f));
    // The next frame's request starts a 12-unit crossing of 40 s.
    at(50.0);
    EXPECT_NEAR(cloud.position().x, 0.0f - 0.3f * static_cast<float>(kFrame), 1e-4);
    at(70.0 + kFrame);
    EXPECT_EQ(framesOf("cd1"), (std::vector<long>{1800, 1800 + 1 + 2400}));
}

TEST_F(Tweens, ALaterRotateReplacesTheMudSpinWhenItsDelayHasPassed) {
    GameObject& mud = object("mud1");
    // The target of 1080 is lowered to 720, so the spin would last 2 s and is still under way when
    // the second request takes over.
    stage.tween("mud1", TweenRequest::rotate().to({}, {}, 1080.0f).speed(360).easing("linear"));
    at(0.5);
    EXPECT_NEAR(mud.eulerAngles().z, 180.0f, 0.01f);
    stage.tween("mud1",
                TweenRequest::rotate().to({}, {}, 0.0f).time(0.1f).after(0.1f).easing("linear"));
    // Waiting out its delay (frames 31 to 36), the new request leaves the spin running.
    at(0.6);
    EXPECT_NEAR(mud.eulerAngles().z, 216.0f, 0.01f);
    // It starts in frame 37 at 216 degrees, more than 180 above 0, so it heads for 360.
    h.runFrames(1);
    // The angle is the same as in the frame before: the new tween starts from where the spin left
    // the object, and the spin no longer advances in this frame.
    EXPECT_NEAR(mud.eulerAngles().z, 216.0f, 0.01f);
    h.runFrames(3);
    // 144 degrees are left to 360, spread over 0.1 s or 6 frames; three of them add 72, giving
    // 288.
    EXPECT_NEAR(mud.eulerAngles().z, 216.0f + 144.0f * 3.0f / 6.0f, 0.01f);
    h.runSeconds(1.0);
    EXPECT_EQ(mud.eulerAngles().z, 360.0f);  // settled upright, the spin gone for good
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Tweens, OnlyAnIdenticalRequestOfTheSameKindIsDropped) {
    struct Case {
        const char* what;
        TweenRequest second;
        bool restarts;
    };
    const TweenRequest first = TweenRequest::move()
                                   .to(2.0f, 0.0f)
                                   .time(1)
                                   .easing("easeOutSine")
                                   .then(StepName::unchecked("a"));
    const Case cases[] = {
        {"identical", first, false},
        {"other completion", TweenRequest(first).then(StepName::unchecked("b")), true},
        {"no completion", TweenRequest(first).then(StepName::unchecked("")), true},
        {"other easing", TweenRequest(first).easing("linear"), true},
        {"other time", TweenRequest(first).time(1.5f), true},
        {"same time as a speed", TweenRequest(first).speed(1), true},
        {"other axes", TweenRequest(first).to(2.0f), true},
        {"other loop", TweenRequest(first).looping(LoopMode::PingPong), true},
        {"other delay", TweenRequest(first).after(0.1f), true},
        {"other kind",
         TweenRequest::scale()
             .to(2.0f, 0.0f)
             .time(1)
             .easing("easeOutSine")
             .then(StepName::unchecked("a")),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness run;
        Stage& s = run.scene().create("scene1").add<Stage>();
        GameObject& box = run.scene().create("box");
        box.setLocalScale(Vec3(2.0f, 0.0f, 1.0f));
        s.tween("box", first);
        run.runSeconds(0.5);
        s.tween("box", c.second);
        run.runSeconds(2.0);
        const auto steps = run.eventsOf("step");
        // A restart ends the first tween without its completion; otherwise it ends at 1 s.
        const bool firstCompleted = !steps.empty() && steps[0]["name"] == "a" &&
                                    std::abs(steps[0]["t"].get<double>() - 1.0) < 1e-6;
        EXPECT_EQ(firstCompleted, !c.restarts);
        if (c.second.loop == LoopMode::None) {
            EXPECT_EQ(box.position(), Vec3(2.0f, 0.0f, 0.0f));
        }
    }
}

TEST_F(Tweens, TweensOfOtherKindsRunSideBySide) {
    GameObject& box = object("box");
    stage.tween("box", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("a")));
    stage.tween("box", TweenRequest::scale().to(2.0f).time(1).then(StepName::unchecked("b")));
    stage.tween("box",
                TweenRequest::rotate().to({}, {}, 90.0f).time(1).then(StepName::unchecked("c")));
    EXPECT_EQ(tweens().count(), 3u);
    h.runSeconds(1.1);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(box.position().x, 1.0f);
    EXPECT_EQ(box.localScale().x, 2.0f);
    EXPECT_EQ(box.eulerAngles().z, 90.0f);
}

// ---------------------------------------------------------------------------------------------
// Completions

TEST_F(Tweens, CompletionsOfOneFrameRunInRequestOrder) {
    object("p"), object("q"), object("r");
    stage.tween("q", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("b")));
    stage.tween(
        "r", TweenRequest::scale().to(2.0f).time(0.5f).after(0.5f).then(StepName::unchecked("c")));
    stage.tween("p",
                TweenRequest::rotate().to({}, {}, 10.0f).time(1).then(StepName::unchecked("a")));
    h.runSeconds(1.1);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(framesOf("b"), framesOf("a"));
}

TEST_F(Tweens, ACompletionCanStartTheNextTweenOnTheSameObject) {
    GameObject& showel = object("showel");
    stage.next = [](Stage& s) {
        s.tween("showel", TweenRequest::move().to(2.0f).time(0.5f).then(StepName::unchecked("a")));
    };
    stage.tween("showel",
                TweenRequest::move().to(1.0f).time(0.5f).then(StepName::unchecked("chain")));
    h.runFrames(46);
    EXPECT_NEAR(showel.position().x, 1.5f, 1e-4);
    h.runFrames(15);
    EXPECT_EQ(framesOf("chain"), std::vector<long>{30});
    EXPECT_EQ(framesOf("a"), std::vector<long>{60});
    EXPECT_EQ(showel.position().x, 2.0f);
}

TEST_F(Tweens, ChainsOfInstantTweensAllRunInTheirFrame) {
    object("box");
    int left = 3;
    stage.next = [&](Stage& s) {
        if (left-- > 0)
            s.tween("box", TweenRequest::move()
                               .to(static_cast<float>(left))
                               .time(0)
                               .then(StepName::unchecked("chain")));
    };
    stage.tween("box", TweenRequest::move().to(5.0f).time(0.5f).then(StepName::unchecked("chain")));
    h.runSeconds(1.0);
    EXPECT_EQ(framesOf("chain"), (std::vector<long>{30, 30, 30, 30}));
    EXPECT_EQ(h.scene().find("box")->position().x, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Pause, resume, stop and the end of objects

TEST_F(Tweens, PausingFreezesProgressAndDelayUntilResumed) {
    GameObject& plant = object("plant");
    GameObject& seed = object("seed");
    stage.tween("plant", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("a")));
    stage.tween("seed", TweenRequest::move().to(1.0f).time(0.5f).after(0.5f).then(
                            StepName::unchecked("b")));
    h.runSeconds(0.25);
    h.scene().pauseTweens("plant");
    h.scene().pauseTweens("seed");
    const Vec3 held = plant.position();
    h.runSeconds(2.0);
    EXPECT_EQ(plant.position(), held);
    EXPECT_EQ(seed.position(), Vec3(0.0f));
    EXPECT_TRUE(h.logLines().empty());
    EXPECT_TRUE(tweens().isTweening(plant));
    h.scene().resumeTweens("plant");
    h.scene().resumeTweens("seed");
    h.runSeconds(1.0);
    // Both lost exactly the two paused seconds.
    EXPECT_EQ(framesOf("a"), std::vector<long>{180});
    EXPECT_EQ(framesOf("b"), std::vector<long>{180});
}

TEST_F(Tweens, ALaterRotateReplacesAPausedWobble) {
    GameObject& plant = object("plant");
    plant.setLocalEulerAngles(Vec3(0.0f, 0.0f, 5.0f));
    stage.tween("plant",
                TweenRequest::rotate().to({}, {}, -5.0f).speed(45).looping(LoopMode::PingPong));
    at(0.1);
    h.scene().pauseTweens("plant");  // the finger holds the plant
    stage.tween("plant",
                TweenRequest::rotate().to({}, {}, 0.0f).time(0.5f).then(StepName::unchecked("a")));
    at(0.7);
    EXPECT_EQ(framesOf("a"), std::vector<long>{7 + 30});  // requested for frame 7
    h.scene().resumeTweens("plant");                      // released: no wobble is left to resume
    at(2.0);
    EXPECT_EQ(plant.eulerAngles().z, 0.0f);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Tweens, StoppingEndsEveryTweenOfTheObjectWithoutCompletions) {
    GameObject& bar = object("bar");
    object("bar2");
    stage.tween("bar", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("a")));
    stage.tween("bar",
                TweenRequest::scale().to(2.0f).time(1).after(0.5f).then(StepName::unchecked("b")));
    stage.tween("bar2", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("c")));
    h.runSeconds(0.5);
    h.scene().stopTweens("bar");
    EXPECT_FALSE(tweens().isTweening(bar));
    const Vec3 stoppedAt = bar.position();
    h.runSeconds(2.0);
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"c"});
    EXPECT_EQ(bar.position(), stoppedAt);
    EXPECT_EQ(bar.localScale(), Vec3(1.0f));
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Tweens, DestroyedObjectsRemovedRequestersAndSceneLoadsEndTweensSilently) {
    object("doomed");
    object("kept");
    Stage& removed = object("helper").add<Stage>();
    Stage& destroyed = object("helper2").add<Stage>();
    stage.tween("doomed", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("a")));
    removed.tween("kept", TweenRequest::move().to(1.0f).time(1).then(StepName::unchecked("b")));
    destroyed.tween(
        "kept", TweenRequest::rotate().to({}, {}, 90.0f).time(1).then(StepName::unchecked("a")));
    stage.tween("kept", TweenRequest::scale().to(2.0f).time(1).then(StepName::unchecked("c")));
    h.runSeconds(0.5);
    h.scene().find("doomed")->destroy();
    removed.gameObject().remove(removed);
    destroyed.gameObject().destroy();
    h.runSeconds(1.0);
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"c"});
    EXPECT_EQ(tweens().count(), 0u);

    stage.tween("kept", TweenRequest::move().to(5.0f).time(1).then(StepName::unchecked("a")));
    ASSERT_TRUE(h.load(0));
    EXPECT_EQ(tweens().count(), 0u);
    h.runSeconds(1.5);
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"c"});
    EXPECT_EQ(h.engine().errorCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Faulty requests

TEST_F(Tweens, FaultyRequestsAreReportedAndNothingRuns) {
    GameObject& box = object("box");
    tweens().request(box, TweenRequest::move().to(1.0f).time(1).then(
                              StepName::unchecked("a")));  // no one to call
    stage.tween("box", TweenRequest::move().to(1.0f).speed(0));
    stage.tween("box", TweenRequest::move().to(1.0f).time(-1));
    stage.tween("box", TweenRequest::move().to(1.0f).time(1).after(-0.5f));
    stage.tween("box", TweenRequest::move().to(NAN).time(1));
    EXPECT_EQ(tweens().count(), 0u);
    const auto errors = h.eventsOf("error");
    ASSERT_EQ(errors.size(), 5u);
    for (const auto& e : errors)
        EXPECT_NE(e["text"].get<std::string>().find("\"box\""), std::string::npos) << e;
    EXPECT_NE(errors[0]["text"].get<std::string>().find("\"a\""), std::string::npos);
    h.runSeconds(1.5);
    EXPECT_EQ(box.position(), Vec3(0.0f));

    // An unknown completion step is the controller's error when the tween ends.
    stage.tween("box", TweenRequest::move().to(1.0f).time(0.5f).then(StepName::unchecked("nope")));
    h.runSeconds(0.6);
    EXPECT_EQ(box.position().x, 1.0f);
    ASSERT_EQ(h.eventsOf("error").size(), 6u);
    EXPECT_NE(h.eventsOf("error")[5]["text"].get<std::string>().find("nope"), std::string::npos);
}

}  // namespace
}  // namespace spud
