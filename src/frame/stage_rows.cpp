// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <stdexcept>
#include <string>

#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "frame/stage_tail.h"
#include "frame/wheels.h"
#include "platform/core/engine.h"

// The ending of every production stage and of the finale, one row each. A stage controller
// picks its row by its number (scene1 ... scene9) and derives from StageController.
namespace spud {

namespace {

using sequence::stageScene;

// Rows in controller order: scene1 ... scene8, then the finale (scene9).
std::array<StageTailRow, 9> makeRows() {
    return {{
        {
            .closing = [](StageController&) { GameManager::Instance().ColliderCount = 0; },
            .logLine = " Next Button Comes in the Scene 1  ... Punjab di Dharti Sona ugley ... ... "
                       "Kisaaan Khush Haal",
            .sound = "clapsound",
            .particles = "Line1",
            .nextTarget = Vec2(3.85f, -0.3f),
            .nextScene = stageScene(2),
            .clouds = true,
        },
        {
            .entry = "step20",
            .closing = [](StageController& c) { c.callDirect("Pause1"); },
            .logLine = " Next Button Comes in the Scene 2 ... Loading ",
            .sound = "goodsound",
            .particles = "spiral3",
            .nextTarget = Vec2(3.85f, -0.42f),
            .nextScene = stageScene(3),
            .clouds = true,
        },
        {
            .logLine = " Next Button Comes in The Scene 3 ... Washing + Drying ",
            .sound = "clapsound",
            .particles = "Line2",
            .nextTarget = Vec2(8.55f, 1.036f),
            .nextScene = stageScene(4),
            .afterLeaving = [](StageController& c) { c.scene().stopSound("machinesound"); },
        },
        {
            .closing =
                [](StageController& c) {
                    c.callDirect("Dest");
                    GameManager::Instance().LeftCount = 0;
                    c.scene().stopAnimation("belt");
                    for (const char* bar : {"bar", "bar2", "bar3", "bar4"})
                        c.scene().stopTweens(bar);
                },
            .logLine = " Next Button Comes in the Scene 4 ... Damage Seperation ",
            .sound = "wellsound",
            .particles = "spiral3",
            .nextTarget = Vec2(2.38f, 0.33f),
            .nextScene = stageScene(5),
            .parentHomeLow = true,
        },
        {
            .closing = [](StageController& c) { c.scene().stopAnimation("belt"); },
            .logLine = " Next Button Comes In the Scene 5 ... Peeling + Slicing ",
            .sound = "goodsound",
            .particles = "Line5",
            .nextTarget = Vec2(7.5f, -0.22f),
            .nextScene = stageScene(6),
        },
        {
            .closing = [](StageController& c) { c.scene().stopAnimation("belt"); },
            .logLine = " Next Button Comes In the Scene 6 ... Flavouring + Spicing ",
            .interstitial = sequence::kInterstitialStage6,
            .sound = "clapsound",
            .particles = "Line5",
            .nextTarget = Vec2(8.27f, 0.25f),
            .nextScene = stageScene(7),
        },
        {
            .closing = [](StageController& c) { c.scene().stopAnimation("belt"); },
            .logLine = " Next Button Comes in the Scene 7 ... Frying ",
            .sound = "wellsound",
            .particles = "spiral3",
            .nextTarget = Vec2(8.32f, -1.35f),
            .nextScene = stageScene(8),
            .beforeLeaving =
                [](StageController& c) { c.engine().ads().showBanner(sequence::kBanner); },
        },
        {
            .closing = [](StageController& c) { pauseWheels(c); },
            .logLine = " Next Button Comes in The Scene 8 .... Packing + Loading ",
            .sound = "nicesound",
            .particles = "Line1",
            .nextTarget = Vec2(6.75f, -2.14f),
            .nextScene = sequence::kFinale,
        },
        // The finale brings in its own three buttons (scene9) and has no `play`.
        {
            .closing = [](StageController& c) { c.callDirect("Pause1"); },
            .logLine = " Button Comes in the Scene ",
            .interstitial = sequence::kInterstitialExitAndFinale,
            .leavingStep = "next11",
            .sound = "yeee",
            .particles = "spiral3",
            .clouds = true,
            .restsWhenCalm = true,
            .parentHome = false,  // the finale has its own "home"
        },
    }};
}

}  // namespace

const StageTailRow& stageTailRow(int controllerNumber) {
    static const std::array<StageTailRow, 9> rows = makeRows();
    if (controllerNumber < 1 || controllerNumber > static_cast<int>(rows.size()))
        throw std::out_of_range("no stage tail for scene" + std::to_string(controllerNumber));
    return rows[static_cast<std::size_t>(controllerNumber - 1)];
}

}  // namespace spud
