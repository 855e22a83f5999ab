// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/math.h"

namespace spud {

class GameObject;

// A direction given along the object's own axes, turned into the world by the object's world
// rotation alone (its scale, even a mirroring one, does not change the direction).
Vec3 alongOwnAxes(const GameObject& object, Vec3 direction);

}  // namespace spud
