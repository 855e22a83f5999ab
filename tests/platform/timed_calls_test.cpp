// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;
using testing::TestController;

// Call it only after load() has succeeded: both lookup results are dereferenced, which is why the
// tests assert the load first.
TestController& controllerOf(Harness& h) {
    return *h.scene().find("controller")->get<TestController>();
}

TEST(TimedCalls, RunInDueOrderWithTiesInRequestOrder) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    auto& c = controllerOf(h);
    c.invokeAfter(StepName::unchecked("a"), 1.0);
    c.invokeAfter(StepName::unchecked("b"), 0.5);
    c.invokeAfter(StepName::unchecked("c"), 0.5);
    h.runSeconds(1.1);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(TimedCalls, ACallRunsInTheFrameItIsDue) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    controllerOf(h).invokeAfter(StepName::unchecked("a"), 1.0);
    h.runFrames(60);
    EXPECT_TRUE(h.logLines().empty());
    h.runFrames(1);
    ASSERT_EQ(h.logLines().size(), 1u);
    EXPECT_EQ(h.eventsOf("step")[0]["frame"], 60);
    EXPECT_EQ(h.eventsOf("step")[0]["via"], "timer");
}

TEST(TimedCalls, PendingCallsNeverRunAfterTheSceneIsReplaced) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    controllerOf(h).invokeAfter(StepName::unchecked("a"), 0.5);
    h.engine().requestScene(1);
    h.runSeconds(1.0);
    EXPECT_TRUE(h.logLines().empty());
    EXPECT_EQ(h.engine().timers().pendingCount(), 0u);
}

TEST(TimedCalls, AnUnknownStepIsReportedAsAnError) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    controllerOf(h).invokeAfter(StepName::unchecked("nope"), 0.1);
    h.runSeconds(0.2);
    ASSERT_EQ(h.eventsOf("error").size(), 1u);
    EXPECT_NE(h.eventsOf("error")[0]["text"].get<std::string>().find("nope"), std::string::npos);
}

TEST(SceneRequests, TheRestOfTheStepRunsOnTheOldScene) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    controllerOf(h).invoke("leave", StepVia::Direct);
    EXPECT_EQ(h.scene().index(), 0);
    h.runFrames(1);
    EXPECT_EQ(h.scene().index(), 1);
    // The log line and the sound both happened in scene 0, before the load.
    const auto& ev = h.events();
    std::vector<std::string> kinds;
    for (const auto& e : ev)
        kinds.push_back(e["ev"].get<std::string>() + "@" + std::to_string(e["scene"].get<int>()));
    const std::vector<std::string> expected = {"scene_load@0", "step@0", "log@0", "sound@0",
                                               "scene_load@1"};
    EXPECT_EQ(kinds, expected);
}

TEST(SceneRequests, OnlySurvivorsOutliveALoad) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(0));
    h.scene().find("beep")->keepAcrossLoads();
    GameObject* box = h.scene().find("box");
    // Shows that the box existed before the load; without this, finding no box afterwards would
    // prove nothing.
    ASSERT_NE(box, nullptr);
    h.engine().requestScene(1);
    h.runFrames(1);
    EXPECT_NE(h.scene().find("beep"), nullptr);
    EXPECT_EQ(h.scene().find("box"), nullptr);
    EXPECT_EQ(h.scene().find("child"), nullptr);
    EXPECT_NE(h.scene().find("other"), nullptr);
    // The survivor comes first in scene order; the new scene's objects follow.
    EXPECT_EQ(h.scene().objects().front()->name(), "beep");
}

TEST(SceneRequests, AMissingSceneLeadsBackToTheMainMenu) {
    Harness h(testing::fixtureDir(), 1, TestController::registerIn);
    ASSERT_TRUE(h.load(1));
    // Starting from scene 1 matters: ending in scene 0 can then only be the result of the
    // fallback.
    h.engine().requestScene(7);
    h.runFrames(1);
    EXPECT_EQ(h.scene().index(), 0);
    ASSERT_EQ(h.eventsOf("error").size(), 1u);
    EXPECT_NE(h.eventsOf("error")[0]["text"].get<std::string>().find("scene 7"), std::string::npos);
}

}  // namespace
}  // namespace spud
