// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/register_frame.h"

#include "frame/finale.h"
#include "frame/grownups_corner.h"
#include "frame/loading.h"
#include "frame/mainmenu.h"
#include "frame/parental_gate.h"
#include "platform/core/component_registry.h"

void registerFrameComponents(spud::ComponentRegistry& registry) {
    registry.add<spud::mainmenu>("mainmenu");
    registry.add<spud::loading>("loading");
    registry.add<spud::scene9>("scene9");
    registry.add<spud::ParentalGate>("ParentalGate");
    registry.add<spud::GrownUpsCorner>("GrownUpsCorner");
}
