// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

// The game in a real window loop (SDL's offscreen driver, asked for by name) keeps wall time:
// four game seconds of the menu take four seconds. The loop that counted a 16 ms pass as a
// whole frame ran 3.6% fast; a busy machine only ever makes the game slower (a stall is
// dropped), so the bound above is tight and the one below generous.
TEST(WindowClock, TheWindowsGameClockKeepsWallTime) {
    const std::filesystem::path stats =
        std::filesystem::path(SPUD_TEST_TMP) / "window_clock_stats.txt";
    std::filesystem::remove(stats);
    const auto run = testing::runCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SPUD_BINARY) + " --data " +
        testing::gameDataDir().string() + " --scene 0 --mute --size 480x270" +
        " --max-seconds 4 --frame-stats " + stats.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(testing::readFile(stats));
    double wall = 0, game = 0, pixels = 0;
    long steps = 0, drawn = 0, presented = 0, count = 0;
    while (lines >> wall >> game >> steps >> drawn >> presented >> pixels) ++count;
    ASSERT_GE(count, 4) << "a line at the first picture, one a second, one at the end";
    EXPECT_NEAR(game, 4.0, 1e-6);
    EXPECT_EQ(steps, 240);
    EXPECT_LT(game / wall, 1.012) << game << " game seconds in " << wall << " wall seconds";
    EXPECT_GT(game / wall, 0.8) << game << " game seconds in " << wall << " wall seconds";
    EXPECT_GT(drawn, 100);
    EXPECT_LE(presented, drawn);
    // The first picture whole, then what changed: never more than a whole window a frame.
    constexpr double kWindow = 480.0 * 270.0;
    EXPECT_GE(pixels, kWindow);
    EXPECT_LE(pixels, (static_cast<double>(presented) + 1.0) * kWindow);
}

}  // namespace
}  // namespace spud
