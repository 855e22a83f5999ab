// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component_registry.h"

namespace spud {
// Every component class a scene file may name: the engine's and the game's.
ComponentRegistry gameComponentRegistry();
}  // namespace spud
