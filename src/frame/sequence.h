// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's fixed scene list and the advert placements it uses, named once.
namespace spud::sequence {

inline constexpr int kMainMenu = 0;
inline constexpr int kLoading = 1;
inline constexpr int kFirstStage = 2;  // stage 1; stage n is scene n + 1
inline constexpr int kLastStage = 9;   // stage 8
inline constexpr int kFinale = 10;
inline constexpr int kLastScene = kFinale;

constexpr int stageScene(int stage) {
    return stage + 1;
}

// Advert placements: the banner; the interstitial of the menu's exit dialog and of the finale's
// buttons; that of the loading stage; that of stage 6.
inline constexpr int kBanner = 0;
inline constexpr int kInterstitialExitAndFinale = 1;
inline constexpr int kInterstitialLoading = 2;
inline constexpr int kInterstitialStage6 = 3;

}  // namespace spud::sequence
