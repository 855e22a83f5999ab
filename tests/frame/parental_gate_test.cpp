// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The grown-up gate in front of the store page, on the main menu's "rate" and the finale's
// "rateUs": the real scenes, driven by taps and holds, checked on the trace.
#include "frame/parental_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame_play.h"
#include "platform/core/game_object.h"
#include "platform/input/button.h"

namespace spud {
namespace {

using testing::currentScene;
using testing::gameDataDir;
using testing::gateTile;
using testing::Harness;
using testing::hold;
using testing::tap;

struct GateScene {
    const char* name;
    int index;
    const char* rateButton;
    std::vector<std::string> blocked;  // buttons off while the gate is up
};

const GateScene kGateScenes[] = {
    {"menu", 0, "rate", {"play", "rate", "PrivacyPolicies"}},
    {"finale", 10, "rateUs", {"replay", "home", "rateUs"}},
};

class Gate : public ::testing::TestWithParam<GateScene> {
  protected:
    Harness h{gameDataDir()};

    void SetUp() override {
        ASSERT_TRUE(h.load(GetParam().index));
        h.runFrames(1);
        // The rate button is reached once it has swung in (the menu's step4); in the finale
        // the buttons take presses once all three have landed (ssf).
        const char* arrived = GetParam().index == 10 ? "ssf" : "step4";
        ASSERT_TRUE(h.runUntil([&] { return !testing::stepTimes(h, arrived).empty(); }, 30.0));
        h.runSeconds(0.5);
    }
    std::vector<std::string> gateStates() const {
        std::vector<std::string> out;
        for (const auto& e : h.eventsOf("gate")) out.push_back(e["state"].get<std::string>());
        return out;
    }
    bool allEnabled(bool enabled) {
        for (const std::string& name : GetParam().blocked)
            if (h.scene().find(name)->get<Button>()->enabled() != enabled) return false;
        return true;
    }
    const ParentalGate& gate() { return *h.scene().find("gate")->get<ParentalGate>(); }
    std::size_t stores() const { return h.eventsOf("store").size(); }
};

TEST_P(Gate, ATapShowsTheGateWhichBlocksTheSceneUntilItIsClosed) {
    tap(h, GetParam().rateButton);
    EXPECT_EQ(gateStates(), std::vector<std::string>{"shown"});
    EXPECT_TRUE(h.scene().find("gateHold")->activeInHierarchy());
    EXPECT_TRUE(allEnabled(false));
    // Buttons behind the gate do nothing; in the menu neither does the back key.
    const std::size_t adsBefore = h.eventsOf("ad").size();
    for (const std::string& name : GetParam().blocked) tap(h, name);
    testing::backKey(h);
    h.runSeconds(0.5);
    EXPECT_EQ(currentScene(h), GetParam().index);
    EXPECT_EQ(h.eventsOf("ad").size(), adsBefore) << "no exit dialog, no advert";
    EXPECT_EQ(stores(), 0u);
    tap(h, "gateClose");
    EXPECT_EQ(gateStates(), (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(h.eventsOf("gate").back()["why"], "close");
    EXPECT_FALSE(h.scene().find("gate")->activeInHierarchy());
    EXPECT_TRUE(allEnabled(true));
    EXPECT_EQ(stores(), 0u);
}

TEST_P(Gate, OnlyAFullHoldAndThenTheDigitNamedInWordsOpenTheStore) {
    tap(h, GetParam().rateButton);
    // What a child does with the gate: taps, short holds, a hold that slides away.
    for (int i = 0; i < 20; ++i) tap(h, "gateHold");
    hold(h, "gateHold", 2.9);
    {
        const Vec3 at = h.engine().worldToScreen(h.scene().find("gateHold")->position());
        h.engine().pointer().fingerDown(Vec2(at.x, at.y));
        h.runSeconds(1.0);
        h.engine().pointer().fingerMove(Vec2(at.x + 300, at.y));
        h.runSeconds(3.0);
        h.engine().pointer().fingerUp();
        h.runFrames(1);
    }
    EXPECT_EQ(gate().askedDigit(), -1) << "no digits before a full hold";
    EXPECT_EQ(stores(), 0u);

    // A full hold shows the digits; a wrong one closes the gate.
    hold(h, "gateHold", 3.1);
    ASSERT_GE(gate().askedDigit(), 0);
    const std::string wrong = gateTile(h, false);
    ASSERT_FALSE(wrong.empty());
    tap(h, wrong);
    EXPECT_EQ(gateStates(), (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(h.eventsOf("gate").back()["why"], "wrong digit");
    EXPECT_EQ(stores(), 0u);
    EXPECT_TRUE(allEnabled(true));

    // Again, with the right digit: the store opens once and the scene stays as it was.
    tap(h, GetParam().rateButton);
    testing::passGate(h);
    EXPECT_EQ(gateStates(), (std::vector<std::string>{"shown", "closed", "shown", "passed"}));
    ASSERT_EQ(stores(), 1u);
    EXPECT_TRUE(allEnabled(true));
    EXPECT_FALSE(h.scene().find("gate")->activeInHierarchy());
    EXPECT_EQ(currentScene(h), GetParam().index);
    EXPECT_EQ(h.engine().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(RateButtons, Gate, ::testing::ValuesIn(kGateScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spud
