// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage6/scene6.h"

namespace spud {

void registerStage6(ComponentRegistry& registry) {
    registry.add<scene6>("scene6");
}

}  // namespace spud
