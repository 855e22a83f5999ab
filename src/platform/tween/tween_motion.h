// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace spud {

class GameObject;

// An angle brought into [0, 360).
float wrapDegrees(float degrees);
// A z target taken the short way round by at most one whole turn: more than 180 below the
// current angle (in [0, 360)) it is raised by 360, more than 180 above it is lowered by 360.
float adjustTurnTarget(float target, float current);

// The values a started tween moves between, read from its object when it starts. Only the
// axes the request names are written; the others keep whatever they hold at each frame.
struct TweenMotion {
    TweenKind kind = TweenKind::Move;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    std::array<bool, 3> axes{false, false, false};

    // Straight-line distance from start to target: units, scale units or degrees.
    float distance() const;
};

// Reads the start values (world position, local scale or world rotation with z in [0, 360))
// and the targets of the request, the rotation target adjusted as above.
TweenMotion beginMotion(const GameObject& object, const TweenRequest& request);
// Writes from + (to - from) * eased on the named axes; eased may leave [0, 1] (back, elastic).
void applyMotion(GameObject& object, const TweenMotion& motion, float eased);
// Writes the targets exactly.
void finishMotion(GameObject& object, const TweenMotion& motion);

// Position on the curve, in [0, 1], after `elapsed` seconds of a tween whose one pass takes
// `duration` seconds: a loop starts over at 0 at the end of each pass, a ping-pong runs its
// pass backwards and then forwards again. `elapsed` must already be wrapped (see wrapElapsed).
float curvePosition(LoopMode loop, double elapsed, double duration);
// Brings the elapsed time of an endless tween back into its cycle (one pass for a loop, there
// and back for a ping-pong), so the end of a cycle is its start again.
double wrapElapsed(LoopMode loop, double elapsed, double duration, double tolerance);

}  // namespace spud
