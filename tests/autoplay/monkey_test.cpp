// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/sequence.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

// The short form runs 20 seeds of one game minute per scene; SPUD_LONG=1 runs 200 seeds of
// 5 game minutes. SPUD_MONKEY_SEED=S replays one seed (see MonkeyReplay).
constexpr int kShortSeeds = 20;
constexpr int kLongSeedsPerShort = 10;
double monkeySeconds() {
    return testing::longRun() ? 300.0 : 60.0;
}
// Long enough for the child to finish any scene that exists after the monkey.
constexpr double kChildLimit = 300.0;

// Random input for a while in one scene, then the child must still finish it: the scene it
// leads to loads, nothing quits and no fault is reported. Returns a failure text, or empty.
std::string monkeyThenChild(std::uint32_t seed, int scene, bool lastStage) {
    Harness h(testing::gameDataDir(), seed);
    if (!h.load(scene)) return "cannot load the scene";
    Engine& engine = h.engine();
    // The monkey keeps to the scene for its whole time: it leaves alone the buttons that move
    // the game on (and the one that quits), so only the scene's own chain can end it early, and
    // what is meant for grown-ups (the gate behind the rate buttons, the parent's home button).
    Monkey monkey(seed * 100 + static_cast<std::uint32_t>(scene),
                  {"yes", "play", "next", "replay", "home", "rate", "rateUs", "parentHome",
                   "corner", "gateHold"});
    const int next = testing::sceneAfter(scene, FinaleChoice::Replay);
    auto left = [&] { return engine.scene().index() != scene; };
    testing::driveUntil(engine, monkey, left, monkeySeconds());
    monkey.liftFinger(engine);
    const double monkeyEnd = engine.time();
    Autoplay child(AutoplaySettings{seed, 0.0, FinaleChoice::Replay});
    if (!left() && !testing::driveUntil(engine, child, left, kChildLimit))
        return "soft lock: the child could not finish the scene within " +
               std::to_string(kChildLimit) + " s";
    // The last stage that exists asks for a scene that does not, and the engine goes home.
    const int reached = engine.scene().index();
    const std::size_t allowedErrors = lastStage ? 1 : 0;
    if (reached != (lastStage ? 0 : next)) return "went to scene " + std::to_string(reached);
    if (engine.errorCount() != allowedErrors) {
        std::string text = "faults reported:";
        for (const auto& e : h.eventsOf("error"))
            text += " \"" + e["text"].get<std::string>() + "\"";
        return text;
    }
    if (engine.quitRequested()) return "the game quit";
    std::cout << "  scene " << scene << ": " << monkey.events() << " random events in " << monkeyEnd
              << " s, then the child finished in " << engine.time() - monkeyEnd << " s\n";
    return {};
}

void checkSeed(std::uint32_t seed) {
    const auto chain = testing::playChain();
    ASSERT_FALSE(chain.empty());
    const bool finale = testing::chainReachesFinale(chain);
    std::vector<int> scenes = chain;
    // The finale is played on its own while the stages before it are still being made.
    const sequence::SceneRow& last = *sequence::sceneRow(sequence::kFinale);
    if (!finale && std::filesystem::exists(testing::gameDataDir() / "scenes" / last.file))
        scenes.push_back(last.index);
    for (int scene : scenes) {
        const bool lastStage = !finale && scene == chain.back();
        const std::string failure = monkeyThenChild(seed, scene, lastStage);
        EXPECT_TRUE(failure.empty()) << "monkey seed " << seed << ", scene " << scene << ": "
                                     << failure << "\n  replay: SPUD_MONKEY_SEED=" << seed
                                     << " build/spudline_tests --gtest_filter=MonkeyReplay.*";
    }
    std::cout << "[ monkey ] seed " << seed << ": " << scenes.size() << " scenes, "
              << monkeySeconds() << " s of random input each\n";
}

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, RandomInputNeverStopsTheChildFinishingAScene) {
    const int first = GetParam();
    const int seeds = testing::longRun() ? kLongSeedsPerShort : 1;
    for (int i = 0; i < seeds; ++i) checkSeed(static_cast<std::uint32_t>(first + i * kShortSeeds));
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Range(1, kShortSeeds + 1));

TEST(MonkeyReplay, ReplaysTheSeedNamedInSpudMonkeySeed) {
    const char* seed = std::getenv("SPUD_MONKEY_SEED");
    if (!seed) GTEST_SKIP() << "set SPUD_MONKEY_SEED to replay a seed";
    checkSeed(static_cast<std::uint32_t>(std::stoul(seed)));
}

}  // namespace
}  // namespace spud
