// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tween/calm_motion.h"

#include <cmath>

namespace spud {

namespace {

constexpr float kWholeTurn = 360.0f;

// A turn by `delta` degrees with the whole turns beyond the kept ones dropped.
float fewerTurns(float delta) {
    const float size = std::abs(delta);
    if (std::floor(size / kWholeTurn) <= CalmMotion::kWholeTurnsKept) return delta;
    const float rest = std::fmod(size, kWholeTurn);
    return std::copysign(CalmMotion::kWholeTurnsKept * kWholeTurn + rest, delta);
}

}  // namespace

TweenMotion calmed(const TweenMotion& motion, LoopMode loop) {
    TweenMotion calm = motion;
    const bool endlessSwing = loop == LoopMode::PingPong;
    for (int axis = 0; axis < 3; ++axis) {
        if (!motion.axes[static_cast<std::size_t>(axis)]) continue;
        const float delta = motion.to[axis] - motion.from[axis];
        float share = 1.0f;
        switch (motion.kind) {
            case TweenKind::Move:
                break;
            case TweenKind::Rotate:
                if (endlessSwing)
                    share = CalmMotion::kSwayShare;
                else
                    calm.to[axis] = motion.from[axis] + fewerTurns(delta);
                break;
            case TweenKind::Scale:
                if (loop != LoopMode::None) share = CalmMotion::kPulseShare;
                break;
        }
        if (share != 1.0f) calm.to[axis] = motion.from[axis] + delta * share;
    }
    return calm;
}

}  // namespace spud
