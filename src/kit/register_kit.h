// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {
class ComponentRegistry;
}

// Makes this module's component classes known to scene files.
void registerKitComponents(spud::ComponentRegistry& registry);
