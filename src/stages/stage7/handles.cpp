// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage7/handles.h"

#include "frame/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"

namespace spud {

bool s7_Drag1::passesNameTest() const {
    return objectName() == "colander";
}

std::optional<Vec2> s7_Drag1::arrowPoint() const {
    // Read at the moment of the press: first towards the fryer, then where it pours.
    if (GameManager::Instance().p1) return Vec2(-0.165f, 0.6876f);
    return Vec2(-5.87f, 0.3678f);
}

}  // namespace spud
