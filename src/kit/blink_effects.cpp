// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/blink_effects.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

namespace spud {

namespace {
constexpr double kReadyPhase = 0.2;

void tint(GameObject& object, float alpha) {
    if (Sprite* sprite = spriteOf(object)) sprite->setAlpha(alpha);
}
}  // namespace

void ReadyEffect::onStart() {
    engine().timers().startRoutine(
        gameObject().id(), this, [this] { return blink(); }, engine().time() + kReadyPhase);
}

double ReadyEffect::blink() {
    tint(gameObject(), showNext_ ? 1.0f : 0.0f);
    showNext_ = !showNext_;
    return kReadyPhase;
}

void BlinkEffect::configure(FieldReader& fields) {
    fields.read("time", time);
}

void BlinkEffect::onStart() {
    // The routine starts in this frame with the hidden phase; every phase waits through the
    // timed calls, so a drawn 0 lasts exactly one frame.
    engine().timers().startRoutine(
        gameObject().id(), this, [this] { return enterPhase(showNext_ ? 1.0f : 0.0f); },
        engine().time());
}

double BlinkEffect::enterPhase(float alpha) {
    tint(gameObject(), alpha);
    showNext_ = alpha == 0.0f;
    time = engine().random().range(0.0f, 1.0f);
    return time;
}

}  // namespace spud
