// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

// The trace is mixed with other printed output, so only lines that open with a brace are parsed. A
// broken one throws and fails the test.
std::vector<nlohmann::json> traceOf(const std::string& output) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') events.push_back(nlohmann::json::parse(line));
    return events;
}

// Keeps the order of the events, which the comparisons by position below depend on.
std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& events,
                                   const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
        if (e["ev"] == kind) out.push_back(e);
    return out;
}

// The game binary, headless, with handles attached by the scene file and a scripted finger.
TEST(HeadlessDrop, ACartonOnTheTruckIsPlacedOnceAndOthersGoHomeOrStay) {
    const auto fixtures = testing::fixtureDir();
    // The dash after --trace sends the events to the output that is captured here, and
    // --max-seconds ends the run.
    const auto run = testing::runSpudline("--headless --data " + fixtures.string() +
                                          " --scene 26 --max-seconds 2.5 --trace - --script " +
                                          (fixtures / "scripts" / "kit-drop.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = traceOf(run.output);

    std::vector<std::string> logs;
    for (const auto& e : ofKind(events, "log")) logs.push_back(e["text"]);
    EXPECT_EQ(logs, std::vector<std::string>{"Close 1 debug"});

    // Three gestures but two clicks. The placement sound falls between them, so the first carton
    // is placed before the second is pressed.
    std::vector<std::string> sounds;
    for (const auto& e : ofKind(events, "sound")) sounds.push_back(e["name"]);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "niceworksound", "click"}))
        << "the stone fails its name test: no click";
    // A size other than one stops the test here, before the first element is read.
    ASSERT_EQ(ofKind(events, "particles").size(), 1u);
    EXPECT_EQ(ofKind(events, "particles")[0]["name"], "Hit4");

    const auto presses = ofKind(events, "press");
    const auto releases = ofKind(events, "release");
    // Both sizes are asserted before any indexing. Press and release at the same index belong to
    // the same gesture.
    ASSERT_EQ(presses.size(), 3u);
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_EQ(presses[0]["object"], "close1");
    EXPECT_TRUE(releases[0]["object"].is_null()) << "the placed carton's gesture ended";
    EXPECT_EQ(releases[1]["object"], "close3");
    EXPECT_EQ(releases[2]["object"], "stone");
    EXPECT_TRUE(ofKind(events, "error").empty());
}

}  // namespace
}  // namespace spud
