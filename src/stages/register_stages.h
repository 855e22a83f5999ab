// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {
class ComponentRegistry;
}

// Every production stage's classes (controller, zones, drag handles), stage by stage.
void registerStageComponents(spud::ComponentRegistry& registry);

namespace spud {
// One per stage folder: registers what that folder holds.
void registerStage1(ComponentRegistry& registry);
void registerStage2(ComponentRegistry& registry);
void registerStage3(ComponentRegistry& registry);
void registerStage4(ComponentRegistry& registry);
void registerStage5(ComponentRegistry& registry);
void registerStage6(ComponentRegistry& registry);
void registerStage7(ComponentRegistry& registry);
void registerStage8(ComponentRegistry& registry);
}  // namespace spud
