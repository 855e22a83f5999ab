// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage5/cutter_zone.h"
#include "stages/stage5/handles.h"
#include "stages/stage5/scene5.h"

namespace spud {

void registerStage5(ComponentRegistry& registry) {
    registry.add<scene5>("scene5");
    registry.add<CutterCollider>("CutterCollider");
    registry.add<s5_Drag1>("s5_Drag1");
    registry.add<s5_Drag2>("s5_Drag2");
}

}  // namespace spud
