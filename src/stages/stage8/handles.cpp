// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage8/handles.h"

#include "frame/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"

namespace spud {

bool s8_Drag1::passesNameTest() const {
    return numberInName(objectName(), "close", 4) != 0;
}

const PlacementRule* s8_Drag1::placementRule() const {
    // Static because the caller gets a pointer to it. The step string must match the name in
    // scene8's table.
    static constexpr PlacementRule kTruck{
        .prefix = "close",
        .last = 4,
        .left = 1.73f,
        .bottom = -1.93f,
        .right = 4.56f,
        .top = 2.3f,
        .logWord = "Close ",
        .placedAt = Vec3(1.1373f, -0.136f, 0.0f),
        .particles = "Hit4",
        .sound = "niceworksound",
        .controller = "scene8",
        .step = "CloseInTruck",
        .numberedArrow = "Arrow4",
    };
    return &kTruck;
}

}  // namespace spud
