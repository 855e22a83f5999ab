// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/rotate_axix.h"

#include <cmath>

#include "kit/own_axes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/fields.h"

namespace spud {

namespace {
float degreesOf(float y, float x) {
    return glm::degrees(std::atan2(y, x));
}
}  // namespace

void RotateAxix::configure(FieldReader& fields) {
    fields.read("baseAngle", baseAngle);
}

float RotateAxix::pointerAngle() const {
    const Vec3 centre = engine().worldToScreen(gameObject().position());
    const Vec2 finger = engine().pointer().screenPosition();
    // Screen rows grow downwards; the angle is measured with y pointing up, as in the world.
    return degreesOf(centre.y - finger.y, finger.x - centre.x);
}

void RotateAxix::onPress() {
    engine().log().line("123");
    const Vec3 xAxis = alongOwnAxes(gameObject(), Vec3(1.0f, 0.0f, 0.0f));
    baseAngle = pointerAngle() - degreesOf(xAxis.y, xAxis.x);
}

void RotateAxix::onDrag() {
    float angle = pointerAngle() - baseAngle;
    // The same turn, taken nearest to the current angle, so a drag round and round the knob
    // reads as one continuous turn rather than jumping at +-180.
    const float current = gameObject().eulerAngles().z;
    angle += 360.0f * std::round((current - angle) / 360.0f);
    gameObject().setEulerAngles(Vec3(0.0f, 0.0f, angle));
}

}  // namespace spud
