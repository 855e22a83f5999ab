// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The game's scenes in play order, one row each. This table is the only place that knows the
// order and how the three numberings meet: the scene index (the number of the scene's file and
// what a scene request names), the production stage number (stage n is played in scene n + 1)
// and the controller's name in scene files and traces (`scene1` ... `scene8` for the stages,
// `scene9` for the finale).
namespace spud::sequence {

// Advert placements: the banner; the interstitial of the menu's exit dialog and of the finale's
// buttons; that of the loading stage; that of stage 6.
inline constexpr int kBanner = 0;
inline constexpr int kInterstitialExitAndFinale = 1;
inline constexpr int kInterstitialLoading = 2;
inline constexpr int kInterstitialStage6 = 3;

struct SceneRow {
    int index;                        // scene index
    std::string_view file;            // in scenes/
    std::string_view controller;      // class name of the scene's controller component
    int stage;                        // production stage number; 0 for the frame scenes
    int tailRow;                      // row of stageTailRow(); 0 for a scene without the tail
    std::optional<int> interstitial;  // advert placement the scene shows, if any
};

inline constexpr std::array<SceneRow, 11> kScenes{{
    {0, "0-mainmenu.json", "mainmenu", 0, 0, kInterstitialExitAndFinale},
    {1, "1-loading.json", "loading", 0, 0, kInterstitialLoading},
    {2, "2-stage1.json", "scene1", 1, 1, {}},
    {3, "3-stage2.json", "scene2", 2, 2, {}},
    {4, "4-stage3.json", "scene3", 3, 3, {}},
    {5, "5-stage4.json", "scene4", 4, 4, {}},
    {6, "6-stage5.json", "scene5", 5, 5, {}},
    {7, "7-stage6.json", "scene6", 6, 6, kInterstitialStage6},
    {8, "8-stage7.json", "scene7", 7, 7, {}},
    {9, "9-stage8.json", "scene8", 8, 8, {}},
    {10, "10-finale.json", "scene9", 0, 9, kInterstitialExitAndFinale},
}};

namespace detail {
// Not constexpr on purpose: reaching it while compiling a lookup below stops the build.
void noSuchScene();

consteval bool rowsInOrder() {
    for (std::size_t i = 0; i < kScenes.size(); ++i)
        if (kScenes[i].index != static_cast<int>(i)) return false;
    return true;
}
static_assert(rowsInOrder(), "each row's index is its place in the table");
}  // namespace detail

// The scene index of the scene whose controller has this name.
consteval int sceneOf(std::string_view controller) {
    for (const SceneRow& row : kScenes)
        if (row.controller == controller) return row.index;
    detail::noSuchScene();
    return -1;
}

// The scene index of production stage `stage` (1 to 8), or -1 for no such stage.
constexpr int stageScene(int stage) {
    for (const SceneRow& row : kScenes)
        if (row.stage == stage && stage > 0) return row.index;
    return -1;
}

// The row of scene `index`; nullptr for an index outside the table.
constexpr const SceneRow* sceneRow(int index) {
    if (index < 0 || index >= static_cast<int>(kScenes.size())) return nullptr;
    return &kScenes[static_cast<std::size_t>(index)];
}

// The row of the scene whose tail is row `tailRow` of stageTailRow(); nullptr for none.
constexpr const SceneRow* sceneOfTail(int tailRow) {
    for (const SceneRow& row : kScenes)
        if (row.tailRow == tailRow && tailRow > 0) return &row;
    return nullptr;
}

// How many tails stageTailRow() holds: the highest tail row of the table.
consteval int tailRows() {
    int rows = 0;
    for (const SceneRow& row : kScenes) rows = row.tailRow > rows ? row.tailRow : rows;
    return rows;
}

inline constexpr int kTailRows = tailRows();
inline constexpr int kMainMenu = sceneOf("mainmenu");
inline constexpr int kLoading = sceneOf("loading");
inline constexpr int kFirstStage = stageScene(1);
inline constexpr int kFinale = sceneOf("scene9");
inline constexpr int kLastScene = static_cast<int>(kScenes.size()) - 1;
inline constexpr int kStages = kFinale - kFirstStage;  // production stages, one after another

}  // namespace spud::sequence
