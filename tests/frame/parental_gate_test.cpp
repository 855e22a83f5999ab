// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The grown-up gate in front of the store page, on the main menu's "rate" and the finale's
// "rateUs": the real scenes, driven by taps and holds, checked on the trace.
#include "frame/parental_gate.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "autoplay/play_support.h"
#include "frame/frame_play.h"
#include "platform/collision/collider.h"
#include "frame/sequence.h"
#include "platform/core/game_object.h"
#include "platform/input/button.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "support/finger.h"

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
    {"finale", sequence::kFinale, "rateUs", {"replay", "home", "rateUs"}},
};

class Gate : public ::testing::TestWithParam<GateScene> {
  protected:
    Harness h{gameDataDir()};

    void SetUp() override {
        ASSERT_TRUE(h.load(GetParam().index));
        h.runFrames(1);
        // The rate button is reached once it has swung in (the menu's step4); in the finale
        // the buttons take presses once all three have landed (ssf).
        const char* arrived = GetParam().index == sequence::kFinale ? "ssf" : "step4";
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

TEST_P(Gate, OnlyAFullHoldAndThenTheCodeNamedInWordsOpenTheStore) {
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
    EXPECT_TRUE(gate().codeLeft().empty()) << "no keypad before a full hold";
    EXPECT_FALSE(h.scene().find("gateKey0")->activeInHierarchy());
    EXPECT_EQ(stores(), 0u);

    // A full hold shows the ten keys, none where the hold button was, and the code in words.
    hold(h, "gateHold", 3.1);
    ASSERT_EQ(gate().codeLeft().size(), 3u);
    const std::string prompt = h.scene().find("gatePrompt")->get<Text>()->text();
    const char* words[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    std::string spoken = "Now type ";
    for (std::size_t i = 0; i < 3; ++i)
        spoken += (i ? ", " : "") + std::string(words[gate().codeLeft()[i]]);
    EXPECT_EQ(prompt, spoken);
    const BoxCollider* holdBox = h.scene().find("gateHold")->get<BoxCollider>();
    for (int digit = 0; digit < 10; ++digit) {
        GameObject* key = h.scene().find("gateKey", digit);
        ASSERT_TRUE(key && key->activeInHierarchy());
        EXPECT_FALSE(holdBox->containsWorldPoint(Vec2(key->position())))
            << "key " << digit << " lies under the hold button";
    }
    // Right digits fill the line, and only the last one passes.
    tap(h, gateTile(h, true));
    tap(h, gateTile(h, true));
    EXPECT_EQ(gate().codeLeft().size(), 1u);
    EXPECT_EQ(stores(), 0u);
    tap(h, gateTile(h, true));
    EXPECT_EQ(gateStates(), (std::vector<std::string>{"shown", "passed"}));
    ASSERT_EQ(stores(), 1u);
    EXPECT_TRUE(allEnabled(true));
    EXPECT_FALSE(h.scene().find("gate")->activeInHierarchy());
    EXPECT_EQ(currentScene(h), GetParam().index);
    EXPECT_EQ(h.engine().errorCount(), 0u);

    // The next time asks for another code, from the seeded random numbers.
    tap(h, GetParam().rateButton);
    hold(h, "gateHold", 3.1);
    EXPECT_EQ(gate().codeLeft().size(), 3u);
    EXPECT_NE(h.scene().find("gatePrompt")->get<Text>()->text(), spoken);
    // The code never reaches the trace.
    for (const auto& e : h.events()) EXPECT_EQ(e.dump().find("type"), std::string::npos);
}

// A wrong digit at any place of the code closes the gate, the store stays shut, and the
// scene is back as it was. (A pass after each keeps the wrong codes from adding up.)
TEST_P(Gate, AWrongDigitAnywhereInTheCodeClosesTheGate) {
    for (std::size_t place = 0; place < 3; ++place) {
        tap(h, GetParam().rateButton);
        hold(h, "gateHold", 3.1);
        for (std::size_t i = 0; i < place; ++i) tap(h, gateTile(h, true));
        const std::size_t storesBefore = stores();
        tap(h, gateTile(h, false));
        EXPECT_EQ(h.eventsOf("gate").back()["state"], "closed") << "place " << place;
        EXPECT_EQ(h.eventsOf("gate").back()["why"], "wrong digit");
        EXPECT_FALSE(h.scene().find("gate")->activeInHierarchy());
        EXPECT_TRUE(allEnabled(true));
        EXPECT_EQ(stores(), storesBefore);
        tap(h, GetParam().rateButton);
        testing::passGate(h);
    }
}

// Three wrong codes in a row shut the gate for a minute, saying so; it stays shut when shown
// again, a pass is impossible meanwhile, and after the minute it asks for the hold again.
TEST_P(Gate, ThreeWrongCodesInARowShutItForAMinute) {
    for (int i = 0; i < 3; ++i) {
        tap(h, GetParam().rateButton);
        hold(h, "gateHold", 3.1);
        tap(h, gateTile(h, false));
    }
    EXPECT_EQ(gateStates(),
              (std::vector<std::string>{"shown", "closed", "shown", "closed", "shown", "shut"}));
    GameObject* note = h.scene().find("gateRest");
    EXPECT_TRUE(note->activeInHierarchy());
    EXPECT_NE(note->get<Text>()->text().find("a minute"), std::string::npos);
    EXPECT_TRUE(h.scene().find("gate")->activeInHierarchy()) << "it stays up to say so";
    EXPECT_FALSE(h.scene().find("gateHold")->activeInHierarchy());
    tap(h, "gateClose");
    EXPECT_TRUE(allEnabled(true));

    h.runSeconds(30.0);
    tap(h, GetParam().rateButton);
    EXPECT_FALSE(h.scene().find("gateHold")->activeInHierarchy()) << "still shut";
    EXPECT_TRUE(note->activeInHierarchy());
    hold(h, "gateHold", 3.1);
    EXPECT_TRUE(gate().codeLeft().empty());
    h.runSeconds(31.0);
    EXPECT_TRUE(h.scene().find("gateHold")->activeInHierarchy()) << "open again after a minute";
    EXPECT_FALSE(note->activeInHierarchy());
    testing::passGate(h);
    EXPECT_EQ(stores(), 1u);

    // A pass starts the count again: two wrong codes after it do not shut the gate.
    for (int i = 0; i < 2; ++i) {
        tap(h, GetParam().rateButton);
        hold(h, "gateHold", 3.1);
        tap(h, gateTile(h, false));
    }
    EXPECT_EQ(h.eventsOf("gate").back()["state"], "closed");
}

// A child mashing the gate: presses and holds of random length anywhere on the panel,
// tapping the star again whenever the gate goes away, for many sessions. The store never opens.
TEST_P(Gate, AMashingChildNeverReachesTheStore) {
    const int sessions = testing::longRun() ? 300 : 30;
    const double sessionSeconds = 80.0;
    int shown = 0;
    int keypads = 0;
    for (int session = 0; session < sessions; ++session) {
        Harness child(gameDataDir(), static_cast<std::uint32_t>(100 + session));
        ASSERT_TRUE(child.load(GetParam().index));
        const char* arrived = GetParam().index == 10 ? "ssf" : "step4";
        ASSERT_TRUE(
            child.runUntil([&] { return !testing::stepTimes(child, arrived).empty(); }, 30.0));
        std::mt19937 random(static_cast<std::uint32_t>(session * 7919 + GetParam().index));
        auto uniform = [&](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(random);
        };
        GameObject* gateRoot = child.scene().find("gate");
        const GameObject* panel = child.scene().find("gatePanel");
        const Vec2 centre(panel->position());
        const Vec2 half = panel->get<Sprite>()->size() * 0.5f;
        const double end = child.engine().time() + sessionSeconds;
        bool keypadSeen = false;
        while (child.engine().time() < end) {
            if (!gateRoot->activeInHierarchy()) {
                tap(child, GetParam().rateButton);
                keypadSeen = false;
                continue;
            }
            const Vec2 at(uniform(centre.x - half.x, centre.x + half.x),
                          uniform(centre.y - half.y, centre.y + half.y));
            testing::Finger finger(child.engine());
            finger.down(at);
            // Mostly taps, sometimes long holds (a 3 s hold fills the ring when it is on it).
            const double seconds = uniform(0.0, 1.0) < 0.7 ? uniform(0.02, 0.4) : uniform(1.0, 5.0);
            child.runSeconds(seconds);
            finger.up();
            child.runSeconds(uniform(0.05, 0.6));
            if (!keypadSeen && child.scene().find("gateKey0")->activeInHierarchy()) {
                keypadSeen = true;
                ++keypads;
            }
        }
        for (const auto& e : child.eventsOf("gate")) shown += e["state"] == "shown" ? 1 : 0;
        EXPECT_TRUE(child.eventsOf("store").empty()) << "session " << session;
        for (const auto& e : child.eventsOf("gate"))
            EXPECT_NE(e["state"], "passed") << "session " << session;
    }
    std::cout << "  " << sessions << " sessions of " << sessionSeconds << " s: the gate shown "
              << shown << " times, the keypad reached " << keypads << " times, never passed\n";
    EXPECT_GT(keypads, 0) << "the child should reach the keypad now and then";
}

INSTANTIATE_TEST_SUITE_P(RateButtons, Gate, ::testing::ValuesIn(kGateScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spud
