// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The same seed plays the same game whichever compiler built it: the self-playing child's
// mistakes (taps on empty ground at random points, among others) against a trace recorded
// from a known-good build. A random draw whose order a compiler may choose (two draws as the
// arguments of one call) makes a clang or browser build press other points from frame 919.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

TEST(SameRunEveryBuild, AutoplayWithMistakesMatchesTheRecordedTrace) {
    const auto run = testing::runSpudline(
        "--headless --data " + testing::gameDataDir().string() +
        " --autoplay --seed 6 --autoplay-mistakes 0.3 --max-seconds 60 --trace - 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string expected =
        testing::readFile(std::string(SPUD_TEST_DIR) + "/golden/autoplay_seed6_mistakes_60s.jsonl");
    ASSERT_FALSE(expected.empty());
    if (run.output == expected) return;
    // Name the first line that differs rather than print two whole traces.
    std::size_t line = 1, at = 0;
    while (at < run.output.size() && at < expected.size() && run.output[at] == expected[at])
        if (run.output[at++] == '\n') ++line;
    const auto lineAt = [&](const std::string& s) {
        const std::size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
        return s.substr(from, s.find('\n', from) - from);
    };
    FAIL() << "the run differs from the recorded one at line " << line
           << ":\n  this build: " << lineAt(run.output) << "\n  recorded:   " << lineAt(expected);
}

}  // namespace
}  // namespace spud
