// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage1/water_zone.h"

#include "frame/game_manager.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "stages/stage1/handles.h"
#include "stages/stage1/holes.h"
#include "stages/stage1/scene1.h"

namespace spud {

namespace {
constexpr float kCanBesideHoleX = 2.0f, kCanAboveHoleY = 1.5f;
constexpr float kCanScale = 0.45f;
}  // namespace

void WaterCollider::itemTaken(GameObject&) {
    const int n = GameManager::Instance().ColliderCount;
    if (GameObject* can = scene().find("water")) {
        takeFromTheFinger(*can);
        const Vec3 hole = holeLocal(scene(), n);
        const bool fromRight = wateredFromTheRight(n);
        const float side = fromRight ? 1.0f : -1.0f;
        can->setLocalPosition(Vec3(hole.x + side * kCanBesideHoleX, hole.y + kCanAboveHoleY, 0.0f));
        can->setLocalScale(Vec3(fromRight ? -kCanScale : kCanScale, kCanScale, 1.0f));
    }
    callStage("scene1", "WaterRotate");
    scene().setAlpha("Arrow2", 0.0f);
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
