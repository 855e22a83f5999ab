// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The scene table against what ships: each row's file is in scenes/ under its index, holds the
// row's controller, and that controller is registered; the tails and the stage numbers follow
// the table's order.

#include "frame/sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/stage_tail.h"
#include "platform/data/scene_loader.h"
#include "stages/game_components.h"
#include "support/harness.h"

namespace spud {
namespace {

namespace fs = std::filesystem;

bool holdsController(const nlohmann::json& scene, const std::string& controller) {
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("class", "") == controller) return true;
    return false;
}

TEST(SceneTable, EveryRowNamesAShippedFileWithItsController) {
    const ComponentRegistry registry = gameComponentRegistry();
    for (const sequence::SceneRow& row : sequence::kScenes) {
        const std::string file(row.file);
        SCOPED_TRACE(file);
        EXPECT_EQ(SceneLoader::indexOfFileName(file), row.index);
        const fs::path path = testing::gameDataDir() / "scenes" / file;
        ASSERT_TRUE(fs::exists(path));
        std::ifstream in(path);
        const auto scene = nlohmann::json::parse(in);
        EXPECT_TRUE(holdsController(scene, std::string(row.controller)));
        EXPECT_TRUE(registry.knows(std::string(row.controller)));
    }
}

TEST(SceneTable, StagesAndTailsFollowTheOrder) {
    // Stage n is the n-th production stage after the loading scene; the finale comes last.
    for (int stage = 1; stage <= sequence::kStages; ++stage) {
        const int index = sequence::stageScene(stage);
        ASSERT_NE(index, -1) << stage;
        EXPECT_EQ(index, sequence::kFirstStage + stage - 1);
        EXPECT_EQ(sequence::sceneRow(index)->controller, "scene" + std::to_string(stage));
        // `play` leads to the next scene in the table.
        EXPECT_EQ(stageTailRow(sequence::sceneRow(index)->tailRow).nextScene, index + 1);
    }
    EXPECT_EQ(sequence::stageScene(sequence::kStages + 1), -1);
    EXPECT_EQ(sequence::kFinale, sequence::kLastScene);
    EXPECT_FALSE(stageTailRow(sequence::sceneRow(sequence::kFinale)->tailRow).nextScene);
    EXPECT_EQ(sequence::sceneRow(sequence::kLastScene + 1), nullptr);
    EXPECT_EQ(sequence::sceneRow(-1), nullptr);
}

TEST(SceneTable, TailsShowTheirScenesAdvertAndUseKnownStepNames) {
    for (const sequence::SceneRow& row : sequence::kScenes) {
        if (row.tailRow == 0) continue;
        const StageTailRow& tail = stageTailRow(row.tailRow);
        EXPECT_EQ(tail.interstitial, row.interstitial) << row.file;
        EXPECT_FALSE(tail.logLine.empty()) << row.file << ": its tail row is missing";
        // The names a stage's code may call of its tail (checked while compiling) cover the
        // names each row registers the tail's steps under.
        for (const std::string& name : {tail.entry, tail.leavingStep})
            EXPECT_NE(std::find(kStageTailSteps.begin(), kStageTailSteps.end(), name),
                      kStageTailSteps.end())
                << name;
    }
}

}  // namespace
}  // namespace spud
