// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "frame/frame_play.h"
#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/input/button.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::backKey;
using testing::currentScene;
using testing::gameScenesOnly;
using testing::Harness;
using testing::stepTimes;
using testing::tap;

constexpr double kFrame = 1.0 / 60.0;

struct Finale {
    Harness h;
    explicit Finale(std::filesystem::path data = testing::gameDataDir()) : h(std::move(data)) {
        EXPECT_TRUE(h.load(sequence::kFinale));
    }
    bool enabled(const char* name) { return h.scene().find(name)->get<Button>()->enabled(); }
    void untilChoosing() {
        h.runUntil([&] { return !stepTimes(h, "ssf").empty(); }, 30.0);
    }
};

TEST(Finale, TheTruckArrivesThenTheThreeButtonsSwingInOneAfterTheOther) {
    Finale f;
    const Vec3 start = f.h.scene().find("truck")->position();
    // Travel time is distance over a speed of 2 units a second: a start 8 units away would give 4
    // seconds, arrival at 4.5 and "ssf" at 8.5.
    const double drive = std::hypot(-1.05 - start.x, -1.92 - start.y) / 2.0;
    f.untilChoosing();

    const double arrival = 0.5 + drive;
    struct Expected {
        const char* step;
        double time;
    };
    const Expected chain[] = {{"TruckIn", 0.5},         {"Step20", arrival},
                              {"Pause1", arrival},      {"next11", arrival + 1.0},
                              {"move2", arrival + 2.0}, {"move3", arrival + 3.0},
                              {"ssf", arrival + 4.0}};
    for (const auto& c : chain) {
        const auto t = stepTimes(f.h, c.step);
        // Exactly one run of each step is required before its time is read, so a repeated step
        // fails as well as an absent one.
        ASSERT_EQ(t.size(), 1u) << c.step;
        EXPECT_NEAR(t[0], c.time, kFrame + 1e-6) << c.step;
    }
    // Engine sound with the drive, the finale's advert before the cheer.
    const TraceEvent hum = f.h.firstEvent("sound", "name", "trucksound");
    EXPECT_NEAR(hum["t"].get<double>(), 0.5, 1e-6);
    const auto& ev = f.h.events();
    // Puts several kinds of event into one list, because the order between them is what is
    // checked.
    std::vector<std::string> celebration;
    for (const auto& e : ev) {
        if (e["ev"] == "ad")
            celebration.push_back("ad:" + std::to_string(e["placement"].get<int>()));
        if (e["ev"] == "sound" && e["name"] == "yeee") celebration.push_back("yeee");
        if (e["ev"] == "particles" && e["name"] == "spiral3") celebration.push_back("spiral3");
        if (e["ev"] == "log") celebration.push_back(e["text"]);
    }
    EXPECT_EQ(celebration,
              (std::vector<std::string>{" Button Comes in the Scene ", "ad:1", "yeee", "spiral3"}));

    const auto at = [&](const char* name) { return f.h.scene().find(name)->position(); };
    EXPECT_NEAR(at("replay").x, 3.0f, 1e-3);
    EXPECT_NEAR(at("replay").y, -2.36f, 1e-3);
    EXPECT_NEAR(at("home").y, -0.73f, 1e-3);
    EXPECT_NEAR(at("rateUs").y, 0.9f, 1e-3);
}

TEST(Finale, NoButtonRespondsBeforeTheThirdHasLanded) {
    Finale f;
    f.h.runFrames(1);  // on start
    EXPECT_FALSE(f.enabled("replay") || f.enabled("home") || f.enabled("rateUs"));
    f.h.runUntil([&] { return !stepTimes(f.h, "move3").empty(); }, 30.0);
    EXPECT_FALSE(f.enabled("replay") || f.enabled("home") || f.enabled("rateUs"));
    // "move3" runs one second before "ssf", so half a second on is still inside the time when taps
    // must be ignored.
    f.h.runSeconds(0.5);
    // The replay and home buttons have landed; a tap on them does nothing yet.
    tap(f.h, "replay");
    tap(f.h, "home");
    EXPECT_TRUE(stepTimes(f.h, "replay").empty());
    EXPECT_TRUE(stepTimes(f.h, "home").empty());
    f.untilChoosing();
    EXPECT_TRUE(f.enabled("replay") && f.enabled("home") && f.enabled("rateUs"));
}

TEST(Finale, RateUsOpensTheStorePastTheGateAndTheChoiceStaysOpen) {
    Finale f;
    f.untilChoosing();
    f.h.runSeconds(0.5);
    tap(f.h, "rateUs");
    EXPECT_TRUE(f.h.eventsOf("store").empty()) << "a tap alone never reaches the store";
    passGate(f.h);
    ASSERT_EQ(f.h.eventsOf("store").size(), 1u);
    EXPECT_EQ(currentScene(f.h), sequence::kFinale);
    tap(f.h, "home");
    EXPECT_EQ(currentScene(f.h), 0);
}

TEST(Finale, ReplayPassesThroughTheLoadingStageAndItsAdvertAgain) {
    Finale f(gameScenesOnly("replay", {sequence::kMainMenu, sequence::kLoading, sequence::kFinale},
                            true));
    f.untilChoosing();
    f.h.runSeconds(0.5);
    tap(f.h, "replay");
    EXPECT_EQ(currentScene(f.h), 1);
    ASSERT_TRUE(f.h.runUntil([&] { return currentScene(f.h) == 2; }, 30.0));
    const auto ads = f.h.eventsOf("ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads.back()["call"], "interstitial");
    EXPECT_EQ(ads.back()["placement"], 2);
}

TEST(Finale, HomeStartsTheMenuAfreshWithTheBackKeyArmed) {
    Finale f;
    GameManager::Instance().exit = false;  // as "play" left it
    f.untilChoosing();
    f.h.runSeconds(0.5);
    tap(f.h, "home");
    ASSERT_EQ(currentScene(f.h), 0);
    // The menu's start code runs in this frame and sets exit back to true.
    f.h.runFrames(1);
    EXPECT_TRUE(GameManager::Instance().exit);
    // The finale has already recorded an advert call, so the back key's own is counted as a
    // difference.
    const std::size_t before = f.h.eventsOf("ad").size();
    backKey(f.h);
    const auto ads = f.h.eventsOf("ad");
    ASSERT_EQ(ads.size(), before + 1) << "check and exit are both true again";
    EXPECT_EQ(ads.back()["call"], "interstitial");
    EXPECT_EQ(ads.back()["placement"], 1);
}

TEST(Finale, CountersAreLeftAsTheStagesLeftThem) {
    // Set before the scene loads: the 7 would expose a reset to 0, and the 0 would expose counting
    // by the finale.
    GameManager::Instance().DragNum = 7;
    GameManager::Instance().LeftCount = 0;
    Finale f;
    f.untilChoosing();
    EXPECT_EQ(GameManager::Instance().DragNum, 7);
    EXPECT_EQ(GameManager::Instance().LeftCount, 0);
}

}  // namespace
}  // namespace spud
