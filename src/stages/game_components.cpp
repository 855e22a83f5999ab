// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/game_components.h"

#include "frame/register_frame.h"
#include "kit/register_kit.h"
#include "stages/register_stages.h"

namespace spud {

ComponentRegistry gameComponentRegistry() {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registerFrameComponents(registry);
    registerKitComponents(registry);
    registerStageComponents(registry);
    return registry;
}

}  // namespace spud
