// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <iostream>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "stages/game_components.h"
#include "support/harness.h"

namespace spud {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPUD_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SPUD_ASAN)
constexpr bool kSanitized =
    true;  // freed memory is held in quarantine: resident size tells nothing
#else
constexpr bool kSanitized = false;
#endif

// What is alive shortly after a play-through begins (in the loading stage, which plays the
// same way each time).
constexpr double kCensusDelay = 2.0;
struct Census {
    std::size_t objects, tweens, timedCalls;
    bool operator==(const Census&) const = default;
};

// Play-throughs one after another in one engine, the child replaying from the finale (or,
// while the game ends early, starting again from the main menu the engine goes back to).
// The short form plays 10; SPUD_LONG=1 plays 100.
TEST(Soak, ManyPlayThroughsLeakNoObjectsTweensTimedCallsOrMemory) {
    const int playThroughs = testing::longRun() ? 100 : 10;
    const auto chain = testing::playChain();
    ASSERT_GE(chain.size(), 2u);
    const bool finale = testing::chainReachesFinale(chain);

    // No trace is recorded, so the run itself keeps nothing.
    EngineConfig config;
    config.dataDir = testing::gameDataDir();
    config.seed = 11;
    Engine engine(config, gameComponentRegistry());
    engine.log().setStream(nullptr);
    ASSERT_TRUE(engine.loadSceneNow(0));
    Autoplay child(AutoplaySettings{11, 0.0, FinaleChoice::Replay});

    std::vector<Census> census;
    long residentAfter2 = 0, residentAfterLast = 0;
    int index = engine.scene().index();
    // Play-through k begins with the k-th load of the loading stage and ends with the next.
    for (int begun = 0; begun <= playThroughs;) {
        const bool moved = testing::driveUntil(
            engine, child, [&] { return engine.scene().index() != index; }, 600.0);
        ASSERT_TRUE(moved) << "stuck in scene " << index << " in play-through " << begun;
        index = engine.scene().index();
        if (index != 1) continue;
        ++begun;
        // Counted a little into the loading stage, with its own objects, tweens and calls going.
        ASSERT_TRUE(testing::driveUntil(
                        engine, child, [] { return false; }, kCensusDelay) == false);
        ASSERT_EQ(engine.scene().index(), 1);
        census.push_back({engine.scene().objectCount(), engine.tweens().count(),
                          engine.timers().pendingCount()});
        if (begun == 3) residentAfter2 = testing::residentKilobytes();
        if (begun == playThroughs + 1) residentAfterLast = testing::residentKilobytes();
    }
    for (std::size_t k = 2; k < census.size(); ++k) {
        EXPECT_EQ(census[k], census[1])
            << "play-through " << k + 1 << " began with " << census[k].objects << " objects, "
            << census[k].tweens << " tweens, " << census[k].timedCalls
            << " timed calls; the second with " << census[1].objects << ", " << census[1].tweens
            << ", " << census[1].timedCalls;
    }
    // The only fault: each play-through ends asking for the first scene not made yet.
    EXPECT_EQ(engine.errorCount(),
              finale ? 0u : static_cast<std::size_t>(playThroughs + 1) - 1u + 0u);
    std::cout << "[ soak ] " << playThroughs << " play-throughs (scenes " << chain.front() << " to "
              << chain.back() << "): resident " << residentAfter2 << " kB after 2, "
              << residentAfterLast << " kB after " << playThroughs << "; at each start "
              << census.back().objects << " objects, " << census.back().tweens << " tweens, "
              << census.back().timedCalls << " timed calls\n";
    if (kSanitized) return;
    EXPECT_LE(residentAfterLast, residentAfter2 + residentAfter2 / 20)
        << "resident memory grew more than 5% from play-through 2 to " << playThroughs;
}

}  // namespace
}  // namespace spud
