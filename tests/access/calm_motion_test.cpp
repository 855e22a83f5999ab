// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Calm motion: the same steps at the same moments, over gentler ways. The menu and the finale
// rest once their buttons are in (clouds where they are, no spinning buttons) while the button
// to press still pulses, gently; spins of several turns make one; sways swing half as far.
#include "platform/tween/calm_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

constexpr int kMenu = 0;
constexpr int kFinale = 10;
constexpr float kNear = 1e-4f;

TweenMotion motionOf(TweenKind kind, float from, float to) {
    TweenMotion m;
    m.kind = kind;
    m.from = Vec3(from);
    m.to = Vec3(to);
    m.axes = {false, false, true};
    return m;
}

TEST(CalmMotion, SpinsKeepOneTurnSwaysAndPulsesGoHalfWayMovesStayAsTheyAre) {
    struct Case {
        const char* what;
        TweenKind kind;
        LoopMode loop;
        float from, to, calmTo;
    };
    const Case cases[] = {
        {"a spin of three turns and a bit", TweenKind::Rotate, LoopMode::None, 0, -1100, -380},
        {"a spin of three turns, looping", TweenKind::Rotate, LoopMode::Loop, 10, -1070, -350},
        {"a spin the other way", TweenKind::Rotate, LoopMode::None, 0, 1080, 360},
        {"a turn of less than two turns", TweenKind::Rotate, LoopMode::None, 20, -580, -580},
        {"a quarter turn", TweenKind::Rotate, LoopMode::None, 0, 90, 90},
        {"a sway", TweenKind::Rotate, LoopMode::PingPong, 5, -5, 0},
        {"a pulse", TweenKind::Scale, LoopMode::PingPong, 1, 1.1f, 1.05f},
        {"a one-shot growth", TweenKind::Scale, LoopMode::None, 0, 1, 1},
        {"a bobbing arrow", TweenKind::Move, LoopMode::PingPong, 1, 0.8f, 0.8f},
        {"a glide", TweenKind::Move, LoopMode::None, -6, 6, 6},
    };
    for (const Case& c : cases) {
        const TweenMotion calm = calmed(motionOf(c.kind, c.from, c.to), c.loop);
        EXPECT_NEAR(calm.to.z, c.calmTo, kNear) << c.what;
        EXPECT_NEAR(calm.from.z, c.from, kNear) << c.what;
        EXPECT_NEAR(calm.to.x, c.to, kNear) << c.what << ": an axis not named stays";
    }
}

struct Watch {
    float cloudX, rateAngle, smallestScale, largestScale, storeScale;
};

// From `from` to `to` seconds: where "cloud1" went, how far the spinning button turned and
// how the pulsing one grew.
Watch watch(testing::Harness& h, const std::string& spinner, const std::string& pulser, double from,
            double to) {
    h.runSeconds(from - h.engine().time());
    GameObject& cloud = *h.scene().find("cloud1");
    GameObject& spin = *h.scene().find(spinner);
    GameObject& pulse = *h.scene().find(pulser);
    const float cloudAt = cloud.position().x;
    const float angleAt = spin.localEulerAngles().z;
    Watch w{0, 0, 1e9f, -1e9f, 0};
    float turned = 0;
    while (h.engine().time() < to) {
        const float before = spin.localEulerAngles().z;
        h.runFrames(1);
        turned = std::max(turned, std::abs(spin.localEulerAngles().z - before));
        w.smallestScale = std::min(w.smallestScale, pulse.localScale().x);
        w.largestScale = std::max(w.largestScale, pulse.localScale().x);
    }
    w.cloudX = cloud.position().x - cloudAt;
    w.storeScale = spin.localScale().x;
    w.rateAngle = turned + std::abs(spin.localEulerAngles().z - angleAt);
    return w;
}

TEST(CalmMotion, TheMenuRestsOnceItsIntroIsDoneAndPlayStillPulsesGently) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "lively");
        testing::Harness h(testing::gameDataDir(), 1);
        h.engine().setPlaySettings(PlaySettings{false, calm});
        ASSERT_TRUE(h.load(kMenu));
        const Watch w = watch(h, "rate", "play", 12.0, 16.0);
        if (calm) {
            EXPECT_NEAR(w.cloudX, 0.0f, kNear) << "the clouds rest";
            EXPECT_NEAR(w.rateAngle, 0.0f, kNear) << "the rate button does not spin";
            EXPECT_NEAR(w.storeScale, 1.0f, kNear) << "nor pulse: it is for grown-ups";
            EXPECT_GT(w.largestScale - w.smallestScale, 0.02f) << "play pulses";
            EXPECT_LT(w.largestScale, 1.08f) << "gently: below the lively pulse's own target";
        } else {
            EXPECT_GT(std::abs(w.cloudX), 0.5f) << "drifted (or began again at the left)";
            EXPECT_GT(w.rateAngle, 1.0f);
            EXPECT_GT(w.largestScale, 1.08f);
        }
        EXPECT_EQ(h.engine().errorCount(), 0u);
    }
}

TEST(CalmMotion, TheFinaleRestsOnceItsButtonsAreIn) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "lively");
        testing::Harness h(testing::gameDataDir(), 1);
        h.engine().setPlaySettings(PlaySettings{false, calm});
        ASSERT_TRUE(h.load(kFinale));
        const Watch w = watch(h, "rateUs", "replay", 25.0, 29.0);
        if (calm) {
            EXPECT_NEAR(w.cloudX, 0.0f, kNear);
            EXPECT_NEAR(w.rateAngle, 0.0f, kNear);
            EXPECT_NEAR(w.storeScale, 1.0f, kNear);
            EXPECT_GT(w.largestScale - w.smallestScale, 0.02f);
            EXPECT_LT(w.largestScale, 1.08f);
        } else {
            EXPECT_GT(std::abs(w.cloudX), 0.5f) << "drifted (or began again at the left)";
            EXPECT_GT(w.rateAngle, 1.0f);
        }
    }
}

// The steps a play-through runs, with their times: the same with calm motion, but for the
// clouds' restarts in the scenes that rest.
std::vector<std::string> stepsOf(const std::string& flags, int scene, const std::string& script,
                                 double seconds) {
    const auto run = testing::runSpudline(
        "--headless " + flags + " --data " + testing::gameDataDir().string() + " --scene " +
        std::to_string(scene) + " --max-seconds " + std::to_string(seconds) +
        " --trace - --script " + (testing::gameDataDir() / "tests" / script).string());
    std::vector<std::string> steps;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const auto e = nlohmann::json::parse(line);
        if (e["ev"] == "step" || e["ev"] == "log" || e["ev"] == "sound" || e["ev"] == "scene_load")
            steps.push_back(e.dump());
    }
    return steps;
}

TEST(CalmMotion, AStageRunsTheSameStepsAtTheSameMoments) {
    struct Case {
        int scene;
        const char* script;
        double seconds;
    };
    for (const Case c :
         {Case{2, "stages/stage1_play.txt", 105}, Case{5, "stages/stage4_play.txt", 26},
          Case{8, "stages/stage7_play.txt", 55}}) {
        SCOPED_TRACE(c.script);
        const auto lively = stepsOf("", c.scene, c.script, c.seconds);
        ASSERT_GT(lively.size(), 20u);
        EXPECT_EQ(stepsOf("--calm", c.scene, c.script, c.seconds), lively);
    }
}

}  // namespace
}  // namespace spud
