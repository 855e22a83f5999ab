// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/arrow_effects.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

void ArrowBob::onStart() {
    const Vec3 from = gameObject().position();
    // From (1, 2), a swing of (0, -0.2) gives the target (1, 1.8).
    const Vec2 to = Vec2(from.x, from.y) + swing();
    TweenRequest bob = TweenRequest::move()
                           .to(to.x, to.y, 0.0f)
                           .time(0.5f)
                           .looping(LoopMode::PingPong)
                           .easing("easeOutSine");
    engine().tweens().request(gameObject(), bob);
}

}  // namespace spud
