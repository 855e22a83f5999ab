// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/register_stages.h"

void registerStageComponents(spud::ComponentRegistry& registry) {
    spud::registerStage1(registry);
    spud::registerStage2(registry);
    spud::registerStage3(registry);
    spud::registerStage4(registry);
    spud::registerStage5(registry);
    spud::registerStage6(registry);
    spud::registerStage7(registry);
    spud::registerStage8(registry);
}
