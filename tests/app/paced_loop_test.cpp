// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paced_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "app/frame_clock.h"
#include "platform/core/engine.h"

namespace spud {
namespace {

constexpr double kFrame = Engine::kFrameTime;

// Passes that come at the given wall times; returns the steps each one got.
std::vector<long> stepsAt(FrameClock& clock, const std::vector<double>& times) {
    std::vector<long> steps;
    for (double t : times) {
        steps.push_back(clock.stepsDue(t));
        clock.plan(clock.dueTime());
    }
    return steps;
}

// Every pass interval pattern a display or timer gives keeps the game time within half a frame
// of the wall clock over ten minutes, with one step a pass where passes come once a frame. The
// old rule (an interval within 2 ms of a frame counted as a whole frame) ran 16 ms passes 4%
// fast, which this would show as a drift of 24 s.
TEST(FrameClock, GameTimeKeepsWallTimeWhateverThePassesDo) {
    struct Case {
        const char* what;
        std::function<double(long)> interval;  // of pass n
        bool onePerPass;
    };
    const std::vector<Case> cases = {
        {"exact 60 Hz", [](long) { return kFrame; }, true},
        {"16 ms passes (a millisecond sleep)", [](long) { return 0.016; }, false},
        {"17 ms passes", [](long) { return 0.017; }, false},
        {"vsync with 3 ms of jitter either way",
         [](long n) { return kFrame + (n % 2 ? 0.003 : -0.003); }, true},
        {"a 59.94 Hz display", [](long) { return 1.0 / 59.94; }, false},
        {"a 75 Hz display", [](long) { return 1.0 / 75.0; }, false},
        {"a 50 Hz display", [](long) { return 1.0 / 50.0; }, false},
        {"a sleep overshooting by 0.1 ms", [](long) { return kFrame + 0.0001; }, false},
    };
    for (const Case& c : cases) {
        FrameClock clock(kFrame, 4);
        clock.start(100.0);
        double wall = 100.0;
        long most = 0;
        long passes = 0;
        while (wall < 700.0) {
            wall += c.interval(passes++);
            const long due = clock.stepsDue(wall);
            clock.plan(wall + c.interval(passes));
            most = std::max(most, due);
            const double game = static_cast<double>(clock.taken()) * kFrame;
            ASSERT_LE(std::abs(game - (wall - 100.0)), kFrame / 2 + 1e-9)
                << c.what << " at wall " << wall - 100.0;
        }
        EXPECT_LE(most, 2) << c.what;
        if (c.onePerPass) {
            EXPECT_EQ(most, 1) << c.what;
        }
    }
}

TEST(FrameClock, AStallIsDroppedButAPlannedWaitIsOwedInFull) {
    FrameClock clock(kFrame, 4);
    clock.start(0.0);
    EXPECT_EQ(stepsAt(clock, {kFrame, 2 * kFrame}), (std::vector<long>{1, 1}));
    // Two seconds with nobody there (a dragged window): four frames caught up, the rest dropped.
    EXPECT_EQ(clock.stepsDue(2.0), 5);
    EXPECT_NEAR(clock.dueTime() - 2.0, kFrame / 2, 1e-6) << "the clock moved on past the stall";
    // A loop at rest that means to sleep three seconds gets every frame of them.
    clock.plan(5.0);
    EXPECT_EQ(clock.stepsDue(5.0), 180);
    // Shown again after being hidden: the next step falls due a frame later, nothing owed.
    clock.resume(60.0);
    EXPECT_EQ(clock.stepsDue(60.0), 0);
    EXPECT_NEAR(clock.dueTime(), 60.0 + kFrame, 1e-9);
}

TEST(FrameClock, ARestingLoopWakesInTheFrameOfTheDeadline) {
    FrameClock clock(kFrame, 4);
    clock.start(0.0);
    clock.plan(10 * kFrame);
    clock.stepsDue(10 * kFrame - kFrame / 2);  // frames 0..9 taken; frame 10 comes next
    ASSERT_EQ(clock.taken(), 10);
    const double next = clock.dueTime();
    // A timed call at game time 0.25 runs in frame 15: five steps after the next.
    EXPECT_NEAR(restingWake(clock, 10, 0.25, 0.0, 1.0), clock.dueTime(5), 1e-9);
    EXPECT_NEAR(restingWake(clock, 10, 10 * kFrame, 0.0, 1.0), next, 1e-9) << "due now";
    EXPECT_NEAR(restingWake(clock, 10, 0.0, 0.0, 1.0), next, 1e-9) << "overdue";
    EXPECT_NEAR(restingWake(clock, 10, INFINITY, 0.2, 1.0), 1.2, 1e-9) << "at most the longest";
    EXPECT_NEAR(restingWake(clock, 10, 30.0, 0.2, 1.0), 1.2, 1e-9);
}

// A game and a window on a clock of the test's own: waits take the time asked for (or until
// the input the test schedules), steps and draws take what the test says.
class FakeHost final : public LoopHost {
  public:
    double wall = 0.0;
    long frame = 0;
    bool changes = true;       // what draw() reports
    double deadline = 0.0;     // game time; 0 = always the next frame
    double inputAt = -1.0;     // a tap arrives then
    long inputFrame = -1;      // the frame it was polled before
    double endAt = 60.0;       // game seconds
    double hiddenFrom = -1.0;  // the window is hidden from then (wall seconds) on
    double stopAt = -1.0;      // a stop signal comes then
    double stepCost = 0.0002;
    double drawCost = 0.002;
    long drawn = 0;
    long waitsLongerThanAFrame = 0;

    double now() override { return wall; }
    void waitUntil(double wake) override {
        if (wake - wall > 1.5 * kFrame) ++waitsLongerThanAFrame;
        if (inputAt >= 0 && inputAt > wall && inputAt < wake) {
            wall = inputAt;
            return;
        }
        wall = std::max(wall, wake) + 0.00005;  // a timer's overshoot
    }
    PassEvents poll() override {
        if (inputAt >= 0 && wall >= inputAt && inputFrame < 0) inputFrame = frame;
        // A loop that never ends is closed, so that a test fails rather than hangs.
        PassEvents events;
        events.closed = wall > 100.0;
        return events;
    }
    void leave() override {}
    bool paused() override { return hiddenFrom >= 0 && wall >= hiddenFrom; }
    RunEnd step() override {
        wall += stepCost;
        ++frame;
        return gameTime() >= endAt - 1e-9 ? RunEnd::Done : RunEnd::Continue;
    }
    RunEnd checkEnd() override {
        return stopAt >= 0 && wall >= stopAt ? RunEnd::Failed : RunEnd::Continue;
    }
    bool draw() override {
        wall += drawCost;
        ++drawn;
        return changes;
    }
    bool drivenInput() override { return false; }
    double gameTime() override { return static_cast<double>(frame) * kFrame; }
    long gameFrame() override { return frame; }
    double nextDeadline() override {
        const double next = gameTime();
        if (inputFrame >= 0 && frame <= inputFrame + 1) return next;  // the tap is answered
        return deadline > next ? deadline : next;
    }
};

TEST(PacedLoop, ABusyGameDrawsEveryFrameOnTheWallClock) {
    FakeHost host;
    std::ostringstream stats;
    EXPECT_EQ(runPacedLoop(host, &stats), 0);
    EXPECT_EQ(host.frame, 3600);
    EXPECT_NEAR(host.wall, 60.0, 0.02) << "sixty game seconds take sixty wall seconds";
    EXPECT_EQ(host.drawn, 3600) << "the first picture, then one a step but the last";
    EXPECT_EQ(host.waitsLongerThanAFrame, 0);
    // The stats: the first picture, a line a second, the last; each "wall game steps drawn
    // presented pixels", the game within half a frame of the wall.
    std::istringstream lines(stats.str());
    double wall = 0, game = 0, pixels = 0;
    long steps = 0, drawn = 0, presented = 0, count = 0;
    while (lines >> wall >> game >> steps >> drawn >> presented >> pixels) {
        ++count;
        EXPECT_NEAR(game, wall, kFrame) << "line " << count;
        EXPECT_EQ(drawn, presented);
    }
    EXPECT_GE(count, 60);
    EXPECT_EQ(steps, 3600);
}

TEST(PacedLoop, AGameAtRestSleepsThroughItsQuietFramesAndStillKeepsTime) {
    FakeHost host;
    host.changes = false;
    host.deadline = 45.0;  // nothing happens before game time 45 s
    host.endAt = 50.0;
    EXPECT_EQ(runPacedLoop(host, nullptr), 0);
    EXPECT_EQ(host.frame, 3000) << "every frame runs, in its time";
    EXPECT_NEAR(host.wall, 50.0, 0.02);
    // Woken four times a second (a stop signal is seen within a quarter second), and every
    // frame after the deadline.
    EXPECT_LT(host.drawn, 45 * 5 + 5 * 61);
    EXPECT_GT(host.waitsLongerThanAFrame, 150);
}

TEST(PacedLoop, InputEndingASleepLandsInTheFrameOfItsOwnTime) {
    FakeHost host;
    host.changes = false;
    host.deadline = 1e9;
    host.inputAt = 10.1;
    host.endAt = 12.0;
    EXPECT_EQ(runPacedLoop(host, nullptr), 0);
    // The frames the sleep passed over ran before the tap was handed on, so the tap's frame is
    // the one of its wall time (game and wall start together), not one from when the sleep began.
    EXPECT_NEAR(static_cast<double>(host.inputFrame) * kFrame, 10.1, 1.5 * kFrame);
}

TEST(PacedLoop, AHiddenWindowTakesNoStepsAndStillHearsAStop) {
    FakeHost host;
    host.hiddenFrom = 1.0;
    host.stopAt = 5.0;
    EXPECT_EQ(runPacedLoop(host, nullptr), 1);
    EXPECT_NEAR(static_cast<double>(host.frame) * kFrame, 1.0, 2 * kFrame);
    EXPECT_LT(host.wall, 5.3) << "seen within a quarter second";
}

}  // namespace
}  // namespace spud
