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
// picks its row by its number (scene1 ... scene9) and derives from StageController. The advert
// placement a tail shows comes from the scene's row in sequence.h.
namespace spud {

namespace {

// Rows in controller order: scene1 ... scene8, then the finale (scene9).
std::array<StageTailRow, sequence::kTailRows> makeRows() {
    return {{
        {
            .closing = [](StageController&) { GameManager::Instance().ColliderCount = 0; },
            .logLine = " Next Button Comes in the Scene 1  ... Punjab di Dharti Sona ugley ... ... "
                       "Kisaaan Khush Haal",
            .sound = "clapsound",
            .particles = "Line1",
            .nextTarget = Vec2(3.85f, -0.3f),
            .nextScene = sequence::sceneOf("scene2"),
            .clouds = true,
        },
        {
            .entry = "step20",
            .closing = [](StageController& c) { c.callDirect("Pause1"); },
            .logLine = " Next Button Comes in the Scene 2 ... Loading ",
            .sound = "goodsound",
            .particles = "spiral3",
            .nextTarget = Vec2(3.85f, -0.42f),
            .nextScene = sequence::sceneOf("scene3"),
            .clouds = true,
        },
        {
            .logLine = " Next Button Comes in The Scene 3 ... Washing + Drying ",
            .sound = "clapsound",
            .particles = "Line2",
            .nextTarget = Vec2(8.55f, 1.036f),
            .nextScene = sequence::sceneOf("scene4"),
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
            .nextScene = sequence::sceneOf("scene5"),
            .parentHomeLow = true,
        },
        {
            .closing = [](StageController& c) { c.scene().stopAnimation("belt"); },
            .logLine = " Next Button Comes In the Scene 5 ... Peeling + Slicing ",
            .sound = "goodsound",
            .particles = "Line5",
            .nextTarget = Vec2(7.5f, -0.22f),
            .nextScene = sequence::sceneOf("scene6"),
        },
        {
            .closing = [](StageController& c) { c.scene().stopAnimation("belt"); },
            .logLine = " Next Button Comes In the Scene 6 ... Flavouring + Spicing ",
            .sound = "clapsound",
            .particles = "Line5",
            .nextTarget = Vec2(8.27f, 0.25f),
            .nextScene = sequence::sceneOf("scene7"),
        },
        {
            .closing = [](StageController& c) { c.scene().stopAnimation("belt"); },
            .logLine = " Next Button Comes in the Scene 7 ... Frying ",
            .sound = "wellsound",
            .particles = "spiral3",
            .nextTarget = Vec2(8.32f, -1.35f),
            .nextScene = sequence::sceneOf("scene8"),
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
            .leavingStep = "next11",
            .sound = "yeee",
            .particles = "spiral3",
            .clouds = true,
            .restsWhenCalm = true,
            .parentHome = false,  // the finale has its own "home"
        },
    }};
}

constexpr bool everyTailHasAScene(int rows) {
    for (int n = 1; n <= rows; ++n)
        if (!sequence::sceneOfTail(n)) return false;
    return true;
}
static_assert(everyTailHasAScene(sequence::kTailRows),
              "each tail row belongs to a scene of the table");

}  // namespace

const StageTailRow& stageTailRow(int controllerNumber) {
    static const std::array<StageTailRow, sequence::kTailRows> rows = [] {
        auto made = makeRows();
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i].interstitial = sequence::sceneOfTail(static_cast<int>(i) + 1)->interstitial;
        return made;
    }();
    if (controllerNumber < 1 || controllerNumber > static_cast<int>(rows.size()))
        throw std::out_of_range("no stage tail for scene" + std::to_string(controllerNumber));
    return rows[static_cast<std::size_t>(controllerNumber - 1)];
}

}  // namespace spud
