// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The grown-ups' corner on the main menu: behind the gate, volumes that reach the mixer per kind
// of sound, a stage picker that starts a stage as a first play-through arrives there, and the
// back key. The real menu scene, driven by taps, checked on the trace and the mixer's record.
#include "frame/grownups_corner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/frame_play.h"
#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "platform/input/button.h"
#include "platform/render/sprite.h"

namespace spud {
namespace {

using testing::gameDataDir;
using testing::Harness;
using testing::tap;

// The menu once its intro has brought the buttons in.
void menuReady(Harness& h) {
    ASSERT_TRUE(h.load(sequence::kMainMenu));
    ASSERT_TRUE(h.runUntil([&] { return !testing::stepTimes(h, "step4").empty(); }, 30.0));
}

void openCorner(Harness& h) {
    tap(h, "corner");
    testing::passGate(h);
    h.runFrames(1);
}

bool cornerUp(Harness& h) {
    return h.scene().find("grownUpsCorner")->activeInHierarchy();
}

TEST(GrownUpsCorner, OpensOnlyPastTheGateAndTheBackKeyClosesIt) {
    Harness h(gameDataDir());
    menuReady(h);
    tap(h, "corner");
    EXPECT_EQ(h.eventsOf("gate").back()["state"], "shown");
    EXPECT_FALSE(cornerUp(h));
    tap(h, "gateClose");
    EXPECT_FALSE(cornerUp(h));
    EXPECT_TRUE(h.scene().find("play")->get<Button>()->enabled());

    openCorner(h);
    ASSERT_TRUE(cornerUp(h));
    EXPECT_EQ(h.eventsOf("corner").back()["state"], "open");
    EXPECT_FALSE(h.scene().find("play")->get<Button>()->enabled()) << "the menu waits behind it";
    const std::size_t ads = h.eventsOf("ad").size();
    testing::backKey(h);
    EXPECT_FALSE(cornerUp(h));
    EXPECT_EQ(h.eventsOf("corner").back()["state"], "closed");
    h.runSeconds(2.0);
    EXPECT_EQ(h.eventsOf("ad").size(), ads) << "that back key opened no exit dialog";
    EXPECT_TRUE(h.scene().find("play")->get<Button>()->enabled());
    // The next back key is the menu's again.
    testing::backKey(h);
    EXPECT_EQ(h.eventsOf("ad").size(), ads + 1);
    EXPECT_EQ(h.engine().errorCount(), 0u);
}

TEST(GrownUpsCorner, ItsCloseButtonGivesTheMenuBackAsItWas) {
    Harness h(gameDataDir());
    menuReady(h);
    openCorner(h);
    tap(h, "cornerClose");
    EXPECT_FALSE(cornerUp(h));
    for (const char* name : {"play", "rate", "PrivacyPolicies", "corner"})
        EXPECT_TRUE(h.scene().find(name)->get<Button>()->enabled()) << name;
    EXPECT_EQ(testing::currentScene(h), sequence::kMainMenu);
    // Its policy button closes it and shows the menu's own policy panel.
    openCorner(h);
    tap(h, "cornerPolicy");
    EXPECT_FALSE(cornerUp(h));
    EXPECT_TRUE(h.scene().find("policy")->activeInHierarchy());
    tap(h, "closePolicy");
    EXPECT_TRUE(h.scene().find("play")->get<Button>()->enabled());
    // Its rate button opens the store at once: the gate was passed on the way in.
    openCorner(h);
    tap(h, "cornerRate");
    EXPECT_EQ(h.eventsOf("store").size(), 1u);
}

// Each kind of sound has its own volume; with a kind off, nothing of it reaches the mixer,
// and the game's steps and sounds in the trace are as with every sound on.
struct KindCase {
    const char* key;
    SoundKind kind;
};
class VolumeOff : public ::testing::TestWithParam<KindCase> {};

struct Played {
    std::vector<std::string> trace;  // steps, sounds and loads, outside the menu, untimed
    std::array<int, kSoundKinds> passed{};
};

// Plays the menu, then stages 1 and 2 (music, clicks, chimes, cheers), with the chosen kind
// off from the start, as a setting kept from an earlier run. One harness at a time: the music's
// keeper is one per process.
Played playWithKindOff(const KindCase* off) {
    Harness h(gameDataDir(), 5);
    if (off) {
        EXPECT_TRUE(h.engine().settings().change(off->key, 0));
    }
    menuReady(h);
    Autoplay child(AutoplaySettings{3, 0.0, FinaleChoice::Replay});
    testing::driveUntil(
        h.engine(), child, [&] { return h.engine().scene().index() == sequence::stageScene(3); },
        400.0);
    Played played;
    for (SoundKind kind : {SoundKind::Music, SoundKind::Effect, SoundKind::Voice})
        played.passed[static_cast<std::size_t>(kind)] = h.engine().mixer().passedOf(kind);
    for (auto e : h.events()) {
        // The corner's visit shifts the times; the menu itself is where it happened.
        if (e["scene"] == sequence::kMainMenu) continue;
        if (e["ev"] != "step" && e["ev"] != "sound" && e["ev"] != "scene_load") continue;
        e.erase("t");
        e.erase("frame");
        played.trace.push_back(e.dump());
    }
    return played;
}

TEST_P(VolumeOff, NothingOfThatKindReachesTheMixer) {
    const auto kind = static_cast<std::size_t>(GetParam().kind);
    const Played on = playWithKindOff(nullptr);
    ASSERT_GT(on.passed[kind], 0) << "the play has sounds of this kind";
    const Played off = playWithKindOff(&GetParam());
    EXPECT_EQ(off.passed[kind], 0);
    for (std::size_t other = 0; other < kSoundKinds; ++other)
        if (other != kind) {
            EXPECT_EQ(off.passed[other], on.passed[other]) << "kind " << other;
        }
    EXPECT_EQ(off.trace, on.trace) << "the same steps and sound requests";
}

INSTANTIATE_TEST_SUITE_P(Kinds, VolumeOff,
                         ::testing::Values(KindCase{"musicVolume", SoundKind::Music},
                                           KindCase{"effectsVolume", SoundKind::Effect},
                                           KindCase{"voicesVolume", SoundKind::Voice}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(GrownUpsCorner, TurningMusicOffStopsItAndOnStartsItAgain) {
    Harness h(gameDataDir());
    menuReady(h);
    const int before = h.engine().mixer().passedOf(SoundKind::Music);
    EXPECT_EQ(before, 1) << "the menu's music started";
    openCorner(h);
    tap(h, "cornerMusic0");
    EXPECT_EQ(h.engine().mixer().level(SoundKind::Music), 0.0f);
    EXPECT_EQ(h.eventsOf("setting").back()["key"], "musicVolume");
    EXPECT_EQ(h.eventsOf("setting").back()["value"], 0);
    tap(h, "cornerMusic2");
    EXPECT_FLOAT_EQ(h.engine().mixer().level(SoundKind::Music), 0.5f);
    EXPECT_EQ(h.engine().mixer().passedOf(SoundKind::Music), 2) << "the loop plays again";
    EXPECT_EQ(h.scene().find("cornerMusicMark")->position(),
              h.scene().find("cornerMusic2")->position());
    EXPECT_EQ(h.engine().settings().saves(), 0) << "no store: a test never writes";
}

// Picking a stage starts it as a first play-through arrives there from the stage before: the
// same counters, and the same trace from its load on for the first seconds (before any input).
class StagePicker : public ::testing::TestWithParam<int> {};

struct Arrival {
    std::vector<std::string> events;
    std::vector<int> counters;
};

Arrival arrival(Harness& h, double seconds) {
    Arrival a;
    const GameManager& g = GameManager::Instance();
    a.counters = {g.exit, g.ColliderCount, g.LeftCount, g.RightCount, g.BoriCount, g.p1};
    std::size_t from = h.events().size();
    while (from > 0 && h.events()[from - 1]["ev"] != "scene_load") --from;
    const double loaded = h.events()[from - 1]["t"].get<double>();
    h.runSeconds(seconds);
    for (std::size_t i = from - 1; i < h.events().size(); ++i) {
        auto e = h.events()[i];
        // The finger that picked the stage lifts in the new scene: the grown-up's own input,
        // not the game's.
        if (e["ev"] == "press" || e["ev"] == "release") continue;
        e["t"] = std::round((e["t"].get<double>() - loaded) * 1000.0) / 1000.0;
        e.erase("frame");
        a.events.push_back(e.dump());
    }
    return a;
}

TEST_P(StagePicker, StartsTheStageAsAFirstPlayArrivesThere) {
    const int target = GetParam();
    constexpr double kWatch = 5.0;
    // By play: the child plays the whole game from the menu up to the stage, in a run that
    // starts as a fresh one does (other tests in this process have used the shared state).
    GameManager::Instance().startAfresh();
    Harness played(gameDataDir(), 4);
    ASSERT_TRUE(played.load(sequence::kMainMenu));
    Autoplay child(AutoplaySettings{4, 0.0, FinaleChoice::Replay});
    ASSERT_TRUE(testing::driveUntil(
        played.engine(), child, [&] { return played.engine().scene().index() == target; }, 2000.0));
    const Arrival byPlay = arrival(played, kWatch);

    // By the corner, after the counters were left anyhow by some other play.
    GameManager::Instance().LeftCount = 3;
    GameManager::Instance().p1 = target <= sequence::stageScene(7);
    Harness picked(gameDataDir(), 4);
    menuReady(picked);
    openCorner(picked);
    const int tile = target == sequence::kFinale ? 9 : target - 1;
    tap(picked, "cornerStage" + std::to_string(tile));
    ASSERT_TRUE(picked.runUntil([&] { return picked.engine().scene().index() == target; }, 1.0));
    EXPECT_EQ(picked.eventsOf("corner").back()["state"], "stage");
    const Arrival byCorner = arrival(picked, kWatch);

    EXPECT_EQ(byCorner.counters, byPlay.counters);
    EXPECT_EQ(byCorner.events, byPlay.events);
    EXPECT_EQ(picked.engine().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePicker, ::testing::Range(2, 11));

}  // namespace
}  // namespace spud
