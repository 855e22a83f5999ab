// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage7/colander_zone.h"
#include "stages/stage7/handles.h"
#include "stages/stage7/scene7.h"

namespace spud {

void registerStage7(ComponentRegistry& registry) {
    registry.add<scene7>("scene7");
    registry.add<ColanderCollider>("ColanderCollider");
    registry.add<s7_Drag1>("s7_Drag1");
}

}  // namespace spud
