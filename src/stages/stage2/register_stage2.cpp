// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage2/handles.h"
#include "stages/stage2/sack_zone.h"
#include "stages/stage2/scene2.h"
#include "stages/stage2/truck_zone.h"

namespace spud {

void registerStage2(ComponentRegistry& registry) {
    registry.add<scene2>("scene2");
    registry.add<LeftCollider>("LeftCollider");
    registry.add<RightCollider>("RightCollider");
    registry.add<TruckCollider>("TruckCollider");
    registry.add<s2_Drag1>("s2_Drag1");
    registry.add<s2_Drag2>("s2_Drag2");
    registry.add<s2_Drag3>("s2_Drag3");
}

}  // namespace spud
