// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/scroll_script.h"

#include "kit/own_axes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/fields.h"

namespace spud {

void ScrollScript::configure(FieldReader& fields) {
    fields.read("speed", speed);
    fields.read("direction", direction);
}

double ScrollScript::restsUntil(double now) const {
    const bool moves = speed.x * direction.x != 0.0f || speed.y * direction.y != 0.0f;
    return moves ? now : Component::restsUntil(now);
}

void ScrollScript::update() {
    // With the defaults, x comes to 3 * -1 = -3 units per second.
    const Vec3 local =
        Vec3(speed.x * direction.x, speed.y * direction.y, 0.0f) * engine().deltaTime();
    gameObject().setPosition(gameObject().position() + alongOwnAxes(gameObject(), local));
}

}  // namespace spud
