// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage3/scene3.h"

namespace spud {

void registerStage3(ComponentRegistry& registry) {
    registry.add<scene3>("scene3");
}

}  // namespace spud
