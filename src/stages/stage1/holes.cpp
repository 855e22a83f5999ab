// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage1/holes.h"

#include "kit/stage_handle.h"
#include "platform/collision/collider.h"
#include "platform/core/scene.h"

namespace spud {

Vec3 holeLocal(const Scene& scene, int n) {
    const GameObject* hole = scene.find("dig", n);
    return hole ? hole->localPosition() : Vec3(0.0f);
}

void takeFromTheFinger(GameObject& tool) {
    tool.removeAll<StageHandle>();
    if (auto* box = tool.get<BoxCollider>()) box->setEnabled(false);
}

}  // namespace spud
