// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/pulse_effects.h"

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

void ButtonEffect::onStart() {
    // Tilted first, so the tween starts at one end: an unrotated object swings from 5 to -5.
    gameObject().rotateBy(Vec3(0.0f, 0.0f, 5.0f));
    TweenRequest wobble = TweenRequest::rotate()
                              .to(std::nullopt, std::nullopt, -5.0f)
                              .speed(45.0f)
                              .looping(LoopMode::PingPong)
                              .easing("linear");
    engine().tweens().request(gameObject(), wobble);
}

void ScaleBtnEffect::onStart() {
    TweenRequest pulse = TweenRequest::scale()
                             .to(1.1f, 1.1f)
                             .time(0.5f)
                             .looping(LoopMode::PingPong)
                             .easing("easeOutElastic");
    engine().tweens().request(gameObject(), pulse);
}

void ArrowEffect::onStart() {
    TweenRequest breathe =
        TweenRequest::scale().to(0.98f).speed(0.1f).looping(LoopMode::PingPong).easing("linear");
    engine().tweens().request(gameObject(), breathe);
}

}  // namespace spud
