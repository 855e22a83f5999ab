// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/turn_effects.h"

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

void LoopRotate::onStart() {
    gameObject().rotateBy(Vec3(0.0f));
    // Three full turns per round: 1080 degrees at 45 a second last 24 seconds, and the negative
    // angle makes them clockwise.
    TweenRequest spin = TweenRequest::rotate()
                            .to(std::nullopt, std::nullopt, -1080.0f)
                            .speed(45.0f)
                            .looping(LoopMode::Loop)
                            .easing("linear");
    engine().tweens().request(gameObject(), spin);
}

void Rotation::onStart() {
    gameObject().rotateBy(Vec3(0.0f, 0.0f, 5.0f));
    // 15000 degrees at 20 a second take 750 seconds; without looping the turn is not repeated.
    TweenRequest turn = TweenRequest::rotate()
                            .to(std::nullopt, std::nullopt, -15000.0f)
                            .speed(20.0f)
                            .looping(LoopMode::None)
                            .easing("linear");
    engine().tweens().request(gameObject(), turn);
}

}  // namespace spud
