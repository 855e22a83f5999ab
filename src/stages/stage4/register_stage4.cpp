// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage4/balti_zone.h"
#include "stages/stage4/handles.h"
#include "stages/stage4/scene4.h"

namespace spud {

void registerStage4(ComponentRegistry& registry) {
    registry.add<scene4>("scene4");
    registry.add<BaltiCollider>("BaltiCollider");
    registry.add<s4_Drag1>("s4_Drag1");
}

}  // namespace spud
