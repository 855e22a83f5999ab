// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage1/handles.h"

#include "frame/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"

namespace spud {

bool s1_Drag1::passesNameTest() const {
    return objectName() == "showel";
}

std::optional<Vec2> s1_Drag1::arrowPoint() const {
    // Built anew on each call, so the arrow follows ColliderCount from hole to hole.
    return relativeTo(buildName("dig", GameManager::Instance().ColliderCount), 0.0f, 0.5f);
}

bool s1_Drag2::passesNameTest() const {
    return objectName() == "water";
}

std::optional<Vec2> s1_Drag2::arrowPoint() const {
    return relativeTo(buildName("dig", GameManager::Instance().ColliderCount), 0.0f, 0.5f);
}

void addShovelHandle(GameObject& showel) {
    showel.add<s1_Drag1>();
}
void addCanHandle(GameObject& can) {
    can.add<s1_Drag2>();
}

}  // namespace spud
