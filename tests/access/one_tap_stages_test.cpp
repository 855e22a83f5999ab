// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every stage played to its "next" button with taps alone, in the one-tap setting where
// nothing can be dragged: the finger goes down and up in place, on the item and then on
// where it goes.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

struct StageRun {
    int scene;
    std::string script;  // under tests/
    double seconds;
    int takes;  // the lines that tell an item was taken: log lines containing `taken`
    std::string taken;
};

const std::vector<StageRun> kStages = {
    {2, "access/taps/stage1_taps.txt", 110, 10, "Collision"},
    {3, "access/taps/stage2_taps.txt", 40, 12, "Collision"},
    {4, "stages/stage3_play.txt", 80, 0, ""},
    {5, "access/taps/stage4_taps.txt", 30, 11, "Damage  And Balti  Collision"},
    {6, "access/taps/stage5_taps.txt", 100, 6, " debug"},
    {7, "stages/stage6_play.txt", 60, 0, ""},
    {8, "access/taps/stage7_taps.txt", 60, 2, "Colander  And"},
    {9, "access/taps/stage8_taps.txt", 75, 4, " debug"},
};

// Every command of the script is a tap (or a wait for one).
void expectTapsOnly(const std::filesystem::path& script) {
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;
    for (std::string line; std::getline(in, line);) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        while (words >> word)
            if (word == "drag" || word == "press" || word == "move" || word == "release")
                ADD_FAILURE() << script << ": \"" << line << "\" is not a tap";
    }
}

TEST(OneTap, EveryStageIsPlayedToItsEndWithTapsAlone) {
    for (const StageRun& stage : kStages) {
        SCOPED_TRACE("scene " + std::to_string(stage.scene));
        const auto script = testing::gameDataDir() / "tests" / stage.script;
        expectTapsOnly(script);
        const auto run = testing::runSpudline(
            "--headless --one-tap --data " + testing::gameDataDir().string() + " --scene " +
            std::to_string(stage.scene) + " --until-scene " + std::to_string(stage.scene + 1) +
            " --max-seconds " + std::to_string(stage.seconds) + " --trace - --script " +
            script.string());
        ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
        int takes = 0;
        bool nextScene = false;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] != '{') continue;
            const auto e = nlohmann::json::parse(line);
            EXPECT_NE(e["ev"], "error") << line;
            if (e["ev"] == "log" && !stage.taken.empty() &&
                e["text"].get<std::string>().find(stage.taken) != std::string::npos)
                ++takes;
            if (e["ev"] == "scene_load" && e["index"] == stage.scene + 1) nextScene = true;
        }
        EXPECT_EQ(takes, stage.takes);
        EXPECT_TRUE(nextScene) << "the stage did not reach its \"next\" button";
    }
}

}  // namespace
}  // namespace spud
