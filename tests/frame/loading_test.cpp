// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "frame/frame_play.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::gameScenesOnly;
using testing::Harness;
using testing::stepTimes;

constexpr double kFrame = 1.0 / 60.0;

TEST(LoadingStage, TheTruckDrivesInStopsAndSevenSecondsLaterStageOneIsRequested) {
    Harness h(gameScenesOnly("loading", {0, 1}, true));
    ASSERT_TRUE(h.load(1));
    const Vec3 start = h.scene().find("truck")->position();
    // Travel time is distance over 1.5 units a second: 9 units would take 6 seconds, putting
    // arrival at 7, particles at 8 and the request at 14.
    const double drive = std::hypot(6.32 - start.x, -1.091 - start.y) / 1.5;
    ASSERT_TRUE(h.runUntil([&] { return testing::currentScene(h) == 2; }, 30.0));

    const auto times = [&](const char* step) {
        const auto t = stepTimes(h, step);
        EXPECT_EQ(t.size(), 1u) << step;
        // The -1 keeps a missing step from indexing an empty vector; ASSERT can't be used in a
        // lambda that returns a value.
        return t.empty() ? -1.0 : t[0];
    };
    const double arrival = times("Step20");
    EXPECT_NEAR(times("TruckMove"), 1.0, 1e-6);
    EXPECT_NEAR(arrival, 1.0 + drive, kFrame + 1e-6);
    // Arrival may be off by a frame, but later steps are measured from the recorded arrival, so
    // their tolerance stays tight.
    EXPECT_NEAR(times("Particles"), arrival + 1.0, 1e-6);
    EXPECT_NEAR(times("Next1"), arrival + 7.0, 1e-6);

    const TraceEvent particles = h.firstEvent("particles", "name", "spiral3");
    ASSERT_FALSE(particles.is_null());
    EXPECT_NEAR(particles["t"].get<double>(), arrival + 1.0, 1e-6);
    const TraceEvent advert = h.firstEvent("ad", "call", "interstitial");
    ASSERT_FALSE(advert.is_null());
    EXPECT_EQ(advert["placement"], 2);
    EXPECT_NEAR(advert["t"].get<double>(), arrival + 7.0, 1e-6);
    EXPECT_EQ(h.eventsOf("ad").size(), 1u) << "the loading stage makes no other advert call";
}

TEST(LoadingStage, OnlyTheTruckMovesAndItsWheelsArePausedOnArrival) {
    Harness h(testing::gameDataDir());
    ASSERT_TRUE(h.load(1));
    GameObject& truck = *h.scene().find("truck");
    GameObject& wheel = *h.scene().find("tyre2");
    const Vec3 wheelOffset = wheel.position() - truck.position();
    h.runUntil([&] { return !stepTimes(h, "Step20").empty(); }, 20.0);
    EXPECT_NEAR(truck.position().x, 6.32f, 1e-3);
    EXPECT_NEAR(truck.position().y, -1.091f, 1e-3);
    const Vec3 nowOffset = wheel.position() - truck.position();
    EXPECT_NEAR(nowOffset.x, wheelOffset.x, 1e-4) << "the wheels travel with the truck";
    EXPECT_NEAR(nowOffset.y, wheelOffset.y, 1e-4);
    // Read after arrival, so an equal angle two seconds later means the wheel stood still; the
    // tween must also still exist, which tells a pause from a cancel.
    const float angle = wheel.localEulerAngles().z;
    h.runSeconds(2.0);
    EXPECT_EQ(wheel.localEulerAngles().z, angle);
    EXPECT_TRUE(h.engine().tweens().isTweening(wheel)) << "paused, not stopped";
}

TEST(LoadingStage, NeitherLocksTheOrientationNorPlaysASound) {
    Harness h(testing::gameDataDir());
    ASSERT_TRUE(h.load(1));
    // Three seconds takes in the start of the drive at 1 second, so a sound tied to it would be
    // recorded.
    h.runSeconds(3.0);
    EXPECT_TRUE(h.eventsOf("orientation").empty());
    EXPECT_TRUE(h.eventsOf("sound").empty());
}

// Until a stage's scene file exists, asking for it brings the child back to the menu with a
// short message rather than a dead end.
TEST(MissingScene, TheGameReturnsToTheMenuAndShowsANoticeForAFewSeconds) {
    Harness h(gameScenesOnly("missing", {0, 1}, false));
    ASSERT_TRUE(h.load(1));
    ASSERT_TRUE(h.runUntil([&] { return !stepTimes(h, "Next1").empty(); }, 30.0));
    h.runFrames(1);
    EXPECT_EQ(testing::currentScene(h), 0);
    ASSERT_FALSE(h.eventsOf("error").empty());
    const auto lines = h.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Scene 2 is not available; returning to the main menu."),
              lines.end());
    GameObject& notice = *h.scene().find("notice");
    EXPECT_TRUE(notice.activeSelf()) << "the child sees why the game came back";
    // The two waits bracket the hiding time: still visible after 3.9 seconds, gone by 4.1.
    h.runSeconds(3.9);
    EXPECT_TRUE(notice.activeSelf());
    h.runSeconds(0.2);
    EXPECT_FALSE(notice.activeSelf());
    // The menu itself starts as usual.
    EXPECT_EQ(stepTimes(h, "step").size(), 1u);
}

TEST(MissingScene, AMenuReachedTheUsualWayShowsNoNotice) {
    Harness h(testing::gameDataDir());
    // Loading the menu directly involves no failed request, so the notice must stay hidden.
    ASSERT_TRUE(h.load(0));
    h.runFrames(2);
    EXPECT_FALSE(h.scene().find("notice")->activeSelf());
}

}  // namespace
}  // namespace spud
