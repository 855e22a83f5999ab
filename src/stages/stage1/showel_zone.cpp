// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage1/showel_zone.h"

#include "frame/game_manager.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "stages/stage1/handles.h"
#include "stages/stage1/holes.h"

namespace spud {

namespace {
constexpr float kBladeInHoleX = 1.05f, kBladeInHoleY = 1.65f;
constexpr int kMudOverShovelOrder = 101;
}  // namespace

void ShowelCollider::itemTaken(GameObject&) {
    const int n = GameManager::Instance().ColliderCount;
    const std::string mud = buildName("mud", n);
    scene().setSortingOrder(mud, kMudOverShovelOrder);
    if (GameObject* showel = scene().find("showel")) {
        takeFromTheFinger(*showel);
        const Vec3 hole = holeLocal(scene(), n);
        showel->setLocalPosition(Vec3(hole.x + kBladeInHoleX, hole.y + kBladeInHoleY, 0.0f));
    }
    scene().setAlpha(mud, 1.0f);
    callStage("scene1", "ShowelRotate");
    scene().setAlpha("Arrow1", 0.0f);
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
