// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage5/handles.h"

#include "frame/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"

namespace spud {

bool s5_Drag1::passesNameTest() const {
    return objectName() == "cutter";
}

bool s5_Drag2::passesNameTest() const {
    return numberInName(objectName(), "p", 6) != 0;
}

const PlacementRule* s5_Drag2::placementRule() const {
    // The rule is static because its address is returned. Its placedAt point lies inside the
    // rectangle, and its step must match a name in scene5's step table.
    static constexpr PlacementRule kSlicer{
        .prefix = "p",
        .last = 6,
        .left = 1.68f,
        .bottom = -1.92f,
        .right = 3.0f,
        .top = -0.35f,
        .logWord = "Potato ",
        .placedAt = Vec3(2.124f, -1.6732f, 0.0f),
        .particles = "",
        .sound = "",
        .controller = "scene5",
        .step = "PotatoMovingDiagonal",
        .numberedArrow = "Arrow5",
    };
    return &kSlicer;
}

}  // namespace spud
