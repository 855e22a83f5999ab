// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage8/handles.h"
#include "stages/stage8/scene8.h"

namespace spud {

void registerStage8(ComponentRegistry& registry) {
    registry.add<scene8>("scene8");
    registry.add<s8_Drag1>("s8_Drag1");
}

}  // namespace spud
