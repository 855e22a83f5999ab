// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "frame/frame_play.h"
#include "frame/game_manager.h"
#include "platform/input/button.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::backKey;
using testing::gameDataDir;
using testing::Harness;
using testing::stepTimes;
using testing::tap;

// Steps can fire only when a frame runs, so a traced time may lie up to this much, about 0.0167 s,
// from the computed one.
constexpr double kFrame = 1.0 / 60.0;

struct Menu {
    Harness h{gameDataDir()};
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load is
    // recorded and the test body still runs.
    Menu() {
        EXPECT_TRUE(h.load(0));
        h.runFrames(1);  // on start
    }
    // Counts over the whole trace since loading, so a dialog opened, closed and opened again gives
    // 2. The call is compared first, so placement is looked up on interstitial events alone.
    int interstitials(int placement) const {
        int n = 0;
        for (const auto& e : h.eventsOf("ad"))
            if (e["call"] == "interstitial" && e["placement"] == placement) ++n;
        return n;
    }
    // The object and its Button must exist, as neither pointer is checked.
    bool buttonEnabled(const char* name) { return h.scene().find(name)->get<Button>()->enabled(); }
    bool menuButtonsEnabled() {
        return buttonEnabled("play") && buttonEnabled("rate") && buttonEnabled("PrivacyPolicies");
    }
    // Not the opposite of menuButtonsEnabled: with one button on and two off both return false, so
    // a half-finished switch fails whichever of the two a test expects.
    bool menuButtonsDisabled() {
        return !buttonEnabled("play") && !buttonEnabled("rate") &&
               !buttonEnabled("PrivacyPolicies");
    }
};

TEST(MainMenu, OnStartInitialisesAdvertsWithConsentLocksLandscapeAndArmsTheBackKey) {
    // Cleared first because the singleton may still hold true from an earlier test, which would
    // make the check below pass without the menu's doing.
    GameManager::Instance().exit = false;
    Menu m;
    const auto ads = m.h.eventsOf("ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads[0]["call"], "init");
    EXPECT_EQ(ads[0]["consent"], true);
    EXPECT_TRUE(GameManager::Instance().exit);
    EXPECT_EQ(m.h.engine().orientation(), Orientation::LandscapeLeft);
    EXPECT_FALSE(m.h.scene().find("policy")->activeSelf());
    EXPECT_FALSE(m.h.scene().find("closePolicy")->activeSelf());
}

// The intro chain: each step at the time its timer or tween gives, within one frame.
TEST(MainMenu, IntroRunsInOrderAtTheTimesOfItsTweens) {
    Menu m;
    const Vec3 truckStart = m.h.scene().find("truck")->position();
    // Distance to the parking spot at 2 units per second. A truck starting 8 units away drives for
    // 4 s, so buttonComesIn is due at 2.5 + 4 = 6.5 s and exit1 at 10.5 s. The start position must
    // be read now, before canIn sets the truck moving.
    const double drive = std::hypot(-0.7233 - truckStart.x, -1.92 - truckStart.y) / 2.0;
    m.h.runUntil([&] { return !stepTimes(m.h, "exit1").empty(); }, 20.0);

    struct Expected {
        const char* step;
        double time;
    };
    const double canIn = 0.5 + 2.0;
    const Expected chain[] = {{"step", 0.5},
                              {"canIn", canIn},
                              {"buttonComesIn", canIn + drive},
                              {"step1", canIn + drive + 1.0},
                              {"step2", canIn + drive + 2.0},
                              {"step4", canIn + drive + 3.0},
                              {"exit1", canIn + drive + 4.0}};
    std::vector<std::string> order;
    // The cloud steps cd1 and cd2 depend on where the clouds start, not on the chain, so they may
    // fall between its steps. Any other step not in the chain makes the comparison fail.
    for (const auto& e : m.h.eventsOf("step"))
        if (e["name"] != "cd1" && e["name"] != "cd2") order.push_back(e["name"]);
    std::vector<std::string> expectedOrder;
    for (const auto& c : chain) expectedOrder.push_back(c.step);
    EXPECT_EQ(order, expectedOrder);
    for (const auto& c : chain) {
        const auto times = stepTimes(m.h, c.step);
        // Exactly one firing is required, which also guards the times[0] below.
        ASSERT_EQ(times.size(), 1u) << c.step;
        EXPECT_NEAR(times[0], c.time, kFrame + 1e-6) << c.step;
    }

    // Everything has landed where the chain sends it.
    const auto at = [&](const char* name) { return m.h.scene().find(name)->position(); };
    EXPECT_NEAR(at("man").x, 3.35f, 1e-3);
    EXPECT_NEAR(at("man").y, -0.828f, 1e-3);
    EXPECT_NEAR(at("truck").x, -0.7233f, 1e-3);
    EXPECT_NEAR(at("text").y, 1.1516f, 1e-3);
    EXPECT_NEAR(at("rate").x, -3.72f, 1e-3);
    EXPECT_NEAR(at("rate").y, 0.0293f, 1e-3);
}

TEST(MainMenu, WheelsTurnWhileTheTruckDrivesAndStandStillOnceItHasArrived) {
    Menu m;
    GameObject& wheel = *m.h.scene().find("tyre1");
    m.h.runUntil([&] { return !stepTimes(m.h, "canIn").empty(); }, 5.0);
    m.h.runSeconds(0.5);
    EXPECT_NE(wheel.localEulerAngles().z, 0.0f) << "turning during the drive";
    m.h.runUntil([&] { return !stepTimes(m.h, "buttonComesIn").empty(); }, 10.0);
    // Read when the arrival step fires and compared exactly a second later, since even a slight
    // further turn would have to fail.
    const float stopped = wheel.localEulerAngles().z;
    m.h.runSeconds(1.0);
    EXPECT_EQ(wheel.localEulerAngles().z, stopped);
    EXPECT_TRUE(m.h.engine().tweens().isTweening(wheel)) << "paused, not stopped";
}

TEST(MainMenu, BackKeyDuringTheIntroOpensTheDialogAtOnceAndTheIntroGoesOn) {
    Menu m;
    // One second lies between step at 0.5 s and canIn at 2.5 s, so the key arrives with the intro
    // half done.
    m.h.runSeconds(1.0);
    backKey(m.h);
    EXPECT_EQ(m.interstitials(1), 1);
    EXPECT_TRUE(m.menuButtonsDisabled());
    m.h.runSeconds(1.5);
    const Vec3 pop = m.h.scene().find("pop")->position();
    EXPECT_NEAR(pop.x, 0.0f, 1e-3);
    EXPECT_NEAR(pop.y, 0.0f, 1e-3);
    // The intro carries on behind the dialog.
    m.h.runUntil([&] { return !stepTimes(m.h, "exit1").empty(); }, 20.0);
    EXPECT_EQ(stepTimes(m.h, "buttonComesIn").size(), 1u);
}

TEST(MainMenu, ASecondBackKeyWhileTheDialogIsOpenDoesNothing) {
    Menu m;
    backKey(m.h);
    backKey(m.h);
    // The second key follows the first at once; the third comes after 2 s, when the dialog has had
    // time to land. Neither may add an interstitial.
    m.h.runSeconds(2.0);
    backKey(m.h);
    EXPECT_EQ(m.interstitials(1), 1) << "a second back key while open does nothing";
}

TEST(MainMenu, NoClosesTheDialogAndTheNextBackKeyOpensItAgain) {
    Menu m;
    m.h.runSeconds(0.5);
    backKey(m.h);
    m.h.runSeconds(1.5);
    tap(m.h, "no");
    EXPECT_EQ(stepTimes(m.h, "no").size(), 1u);
    EXPECT_FALSE(m.h.firstEvent("sound", "name", "click").is_null());
    // The buttons come back with the tap itself, before the dialog has had time to slide out to x
    // = 10.6.
    EXPECT_TRUE(m.menuButtonsEnabled());
    m.h.runSeconds(1.5);
    EXPECT_NEAR(m.h.scene().find("pop")->position().x, 10.6f, 1e-3);
    backKey(m.h);
    EXPECT_EQ(m.interstitials(1), 2);
    EXPECT_TRUE(m.menuButtonsDisabled());
}

TEST(MainMenu, YesClicksAndQuits) {
    Menu m;
    backKey(m.h);
    m.h.runSeconds(1.5);
    tap(m.h, "yes");
    const auto& ev = m.h.events();
    // The event count stands for "not found". The first click and the last quit are kept; without
    // a click its index stays at the count, and the order check below fails.
    std::size_t click = ev.size(), quit = ev.size();
    for (std::size_t i = 0; i < ev.size(); ++i) {
        if (ev[i]["ev"] == "sound" && ev[i]["name"] == "click" && click == ev.size()) click = i;
        if (ev[i]["ev"] == "quit") quit = i;
    }
    ASSERT_LT(quit, ev.size());
    EXPECT_LT(click, quit) << "the click comes before quitting";
    EXPECT_TRUE(m.h.engine().quitRequested());
}

TEST(MainMenu, ThePolicyPanelOpensClosesAndBlocksTheBackKeyWhileOpen) {
    Menu m;
    tap(m.h, "PrivacyPolicies");
    EXPECT_TRUE(m.h.scene().find("policy")->activeInHierarchy());
    EXPECT_TRUE(m.h.scene().find("closePolicy")->activeInHierarchy());
    EXPECT_TRUE(m.menuButtonsDisabled());
    backKey(m.h);
    EXPECT_EQ(m.interstitials(1), 0);
    tap(m.h, "closePolicy");
    EXPECT_FALSE(m.h.scene().find("policy")->activeInHierarchy());
    EXPECT_FALSE(m.h.scene().find("closePolicy")->activeInHierarchy());
    EXPECT_TRUE(m.menuButtonsEnabled());
    backKey(m.h);
    // Exactly one shows that the key pressed while the panel was open was dropped, not kept for
    // later.
    EXPECT_EQ(m.interstitials(1), 1);
}

TEST(MainMenu, DisabledButtonsIgnoreTapsWhileTheDialogIsOpen) {
    Menu m;
    backKey(m.h);
    tap(m.h, "play");
    tap(m.h, "rate");
    EXPECT_TRUE(stepTimes(m.h, "play").empty());
    EXPECT_TRUE(m.h.eventsOf("store").empty());
}

TEST(MainMenu, PlayShowsTheBannerAndLoadsTheLoadingStage) {
    Menu m;
    tap(m.h, "play");
    // The menu set this flag at start, so false here comes from pressing play.
    EXPECT_FALSE(GameManager::Instance().exit);
    const TraceEvent banner = m.h.firstEvent("ad", "call", "banner");
    ASSERT_FALSE(banner.is_null());
    EXPECT_EQ(banner["placement"], 0);
    EXPECT_EQ(testing::currentScene(m.h), 1);
}

TEST(MainMenu, RateOpensTheStorePagePastTheGateAndTheMenuStaysIdle) {
    Menu m;
    // A finger reaches the rate button once it has swung onto the screen.
    m.h.runUntil([&] { return !stepTimes(m.h, "step4").empty(); }, 30.0);
    tap(m.h, "rate");
    EXPECT_TRUE(m.h.eventsOf("store").empty()) << "a tap alone never reaches the store";
    // Found without a using declaration through its Harness argument, which lives in the testing
    // namespace.
    passGate(m.h);
    const auto store = m.h.eventsOf("store");
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0]["url"], SPUD_STORE_URL);
    EXPECT_EQ(testing::currentScene(m.h), 0);
    backKey(m.h);
    EXPECT_EQ(m.interstitials(1), 1);
}

TEST(MainMenu, CloudsDriftRightAndComeBackFromTheLeftEdge) {
    Menu m;
    GameObject& cloud = *m.h.scene().find("cloud1");
    const float startX = cloud.position().x;
    m.h.runSeconds(1.0);
    EXPECT_NEAR(cloud.position().x - startX, 0.3f, 0.02f) << "0.3 units per second";
    // Time from startX to the right edge at x = 6: a cloud starting at x = 3 needs 3 / 0.3 = 10 s.
    // startX is read one frame in, when the cloud may already have moved, so the check below
    // allows two frames.
    const double crossing = (6.0 - startX) / 0.3;
    m.h.runUntil([&] { return !stepTimes(m.h, "cd1").empty(); }, crossing + 1.0);
    ASSERT_EQ(stepTimes(m.h, "cd1").size(), 1u);
    EXPECT_NEAR(stepTimes(m.h, "cd1")[0], crossing, 2 * kFrame);
    EXPECT_NEAR(cloud.localPosition().x, -6.0f, 0.02f);
    m.h.runSeconds(1.0);
    EXPECT_NEAR(cloud.position().x, -6.0f + 0.3f, 0.03f) << "the next crossing has started";
}

}  // namespace
}  // namespace spud
