// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/frame_play.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

// Expects one JSON object per line. Blank lines are skipped, while a malformed one throws from
// parse and fails the test.
std::vector<nlohmann::json> readTrace(const fs::path& file) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(testing::readFile(file));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
}

// The child's way through the menu, played by an input script on the real binary: back key,
// "no", back key again, "no", then "play" into the loading stage and on to stage 1.
TEST(MenuScript, BackKeyNoAndPlayLeadThroughTheLoadingStageIntoStageOne) {
    const fs::path data = testing::gameScenesOnly("script", {0, 1}, true);
    const fs::path script = data / "menu.txt";
    const fs::path trace = data / "trace.jsonl";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(script) << "at 1 back\n"
                             "after 2 back\n"
                             "after 0.5 tap no\n"
                             "after 2 back\n"
                             "after 2 tap no\n"
                             "after 2 tap play\n";
    const auto run =
        testing::runSpudline("--headless --data " + data.string() + " --script " + script.string() +
                             " --trace " + trace.string() + " --until-scene 2 --max-seconds 60");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> story;
    for (const auto& e : readTrace(trace)) {
        const std::string ev = e["ev"];
        if (ev == "ad" && e["call"] != "init")
            story.push_back(e["call"].get<std::string>() + " " +
                            std::to_string(e["placement"].get<int>()));
        if (ev == "step" && (e["name"] == "no" || e["name"] == "play" || e["name"] == "Next1"))
            story.push_back(e["name"]);
        if (ev == "scene_load") story.push_back("scene " + std::to_string(e["index"].get<int>()));
    }
    EXPECT_EQ(story, (std::vector<std::string>{"scene 0", "interstitial 1", "no", "interstitial 1",
                                               "no", "play", "banner 0", "scene 1", "Next1",
                                               "interstitial 2", "scene 2"}));
}

}  // namespace
}  // namespace spud
