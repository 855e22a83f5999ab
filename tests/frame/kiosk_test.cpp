// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A classroom kiosk (--kiosk): every way out of the game, the exit dialog's "yes" and the
// window's close or Alt+F4 (which the front end turns into leaveGame), reaches the grown-ups'
// gate, and only its pass quits. The real scenes, checked on the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame_play.h"
#include "frame/leave_game.h"
#include "frame/parental_gate.h"
#include "platform/core/game_object.h"

namespace spud {
namespace {

using testing::backKey;
using testing::gameDataDir;
using testing::Harness;
using testing::tap;

struct Kiosk {
    Harness h{gameDataDir(), 1, {}, true};

    explicit Kiosk(int scene) {
        EXPECT_TRUE(h.load(scene));
        h.runFrames(1);
    }
    std::vector<std::string> gateStates() const {
        std::vector<std::string> out;
        for (const auto& e : h.eventsOf("gate")) out.push_back(e["state"].get<std::string>());
        return out;
    }
    bool quit() { return h.engine().quitRequested() || !h.eventsOf("quit").empty(); }
    bool gateOpen() {
        for (GameObject* o : h.scene().objects())
            if (auto* gate = o->get<ParentalGate>()) return gate->isOpen();
        return false;
    }
    // The exit dialog in, then its "yes".
    void yes() {
        backKey(h);
        h.runSeconds(1.5);
        tap(h, "yes");
    }
};

TEST(Kiosk, TheExitDialogsYesOpensTheGateAndOnlyItsPassQuits) {
    Kiosk k(0);
    k.yes();
    EXPECT_TRUE(k.gateOpen());
    EXPECT_FALSE(k.quit()) << "yes alone leaves nobody";
    // A child mashing yes and Escape while the gate is up changes nothing.
    for (int i = 0; i < 5; ++i) {
        tap(k.h, "yes");
        backKey(k.h);
    }
    EXPECT_EQ(k.gateStates(), std::vector<std::string>{"shown"});
    k.h.runSeconds(10);
    EXPECT_FALSE(k.quit());
    testing::passGate(k.h);
    k.h.runFrames(1);
    EXPECT_TRUE(k.quit());
    EXPECT_EQ(k.gateStates(), (std::vector<std::string>{"shown", "passed"}));
}

TEST(Kiosk, ClosingTheGateKeepsTheGameAndTheDialogAsksAgain) {
    Kiosk k(0);
    k.yes();
    tap(k.h, "gateClose");
    EXPECT_FALSE(k.gateOpen());
    k.h.runSeconds(5);
    EXPECT_FALSE(k.quit());
    tap(k.h, "yes");
    EXPECT_TRUE(k.gateOpen()) << "the dialog is still up: yes asks for the gate again";
    EXPECT_EQ(k.gateStates(), (std::vector<std::string>{"shown", "closed", "shown"}));
    EXPECT_FALSE(k.quit());
}

// The window's close and Alt+F4 in every kind of scene: the menu and the finale hold a gate
// for the store page, a stage gets one when asked.
class KioskLeave : public ::testing::TestWithParam<int> {};

TEST_P(KioskLeave, CloseAndAltF4ReachTheGateAndNeverQuitWithoutAPass) {
    Kiosk k(GetParam());
    for (int i = 0; i < 10; ++i) {  // Alt+F4 held down, or the close button hammered
        leaveGame(k.h.engine());
        k.h.runFrames(1);
    }
    EXPECT_TRUE(k.gateOpen());
    EXPECT_EQ(k.gateStates(), std::vector<std::string>{"shown"});
    EXPECT_EQ(k.h.engine().errorCount(), 0u);
    k.h.runSeconds(3);
    EXPECT_FALSE(k.quit());
    testing::passGate(k.h);
    k.h.runFrames(1);
    EXPECT_TRUE(k.quit());
}

INSTANTIATE_TEST_SUITE_P(Scenes, KioskLeave, ::testing::Values(0, 1, 2, 10),
                         [](const auto& info) { return "scene" + std::to_string(info.param); });

TEST(Kiosk, OutsideAKioskLeavingQuitsAtOnce) {
    Harness h{gameDataDir()};
    ASSERT_TRUE(h.load(2));
    h.runFrames(1);
    leaveGame(h.engine());
    EXPECT_TRUE(h.engine().quitRequested());
    EXPECT_TRUE(h.eventsOf("gate").empty());
}

TEST(Kiosk, TheStorePageStaysShutAfterThePass) {
    struct Host : AppHost {
        std::vector<std::string> opened;
        void openUrl(const std::string& url) override { opened.push_back(url); }
    } host;
    Kiosk k(0);
    k.h.engine().setHost(&host);
    ASSERT_TRUE(k.h.runUntil([&] { return !testing::stepTimes(k.h, "step4").empty(); }, 30.0));
    k.h.runSeconds(0.5);
    tap(k.h, "rate");
    testing::passGate(k.h);
    const auto stores = k.h.eventsOf("store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["kiosk"], true);
    EXPECT_TRUE(host.opened.empty()) << "no browser opens over a kiosk";
}

}  // namespace
}  // namespace spud
