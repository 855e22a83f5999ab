// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/math.h"

namespace spud {

class GameObject;
class Scene;

// Local position of "dig" + n; the holes share one frame with the tools and the zones.
Vec3 holeLocal(const Scene& scene, int n);
// A tool that reached its hole leaves the finger: its drag handle goes (so the release does not
// send it home) and its collider is off until the next hole.
void takeFromTheFinger(GameObject& tool);

}  // namespace spud
