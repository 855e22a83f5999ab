// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage1/handles.h"
#include "stages/stage1/scene1.h"
#include "stages/stage1/showel_zone.h"
#include "stages/stage1/water_zone.h"

namespace spud {

void registerStage1(ComponentRegistry& registry) {
    registry.add<scene1>("scene1");
    registry.add<ShowelCollider>("ShowelCollider");
    registry.add<WaterCollider>("WaterCollider");
    registry.add<s1_Drag1>("s1_Drag1");
    registry.add<s1_Drag2>("s1_Drag2");
}

}  // namespace spud
