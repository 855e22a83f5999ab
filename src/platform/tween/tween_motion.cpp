// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tween/tween_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace spud {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360 in float, which would break the
    // [0, 360) range.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

// Picks the shorter way round: from 350 to 10 becomes 370, a turn of +20. Only one full turn is
// corrected, so the start should already be wrapped.
float adjustTurnTarget(float target, float current) {
    if (target < current - 180.0f) return target + 360.0f;
    if (target > current + 180.0f) return target - 360.0f;
    return target;
}

float TweenMotion::distance() const {
    return glm::length(to - from);
}

namespace {

Vec3 read(const GameObject& object, TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
            return object.position();
        case TweenKind::Scale:
            return object.localScale();
        case TweenKind::Rotate:
            return object.eulerAngles();
    }
    return Vec3(0.0f);
}

void write(GameObject& object, TweenKind kind, Vec3 value) {
    switch (kind) {
        case TweenKind::Move:
            object.setPosition(value);
            return;
        case TweenKind::Scale:
            object.setLocalScale(value);
            return;
        case TweenKind::Rotate:
            object.setEulerAngles(value);
            return;
    }
}

void writeAxes(GameObject& object, const TweenMotion& motion, Vec3 value) {
    Vec3 current = read(object, motion.kind);
    // Axes the tween does not drive are read afresh, so changes made to them meanwhile survive.
    for (int i = 0; i < 3; ++i)
        if (motion.axes[i]) current[i] = value[i];
    write(object, motion.kind, current);
}

}  // namespace

TweenMotion beginMotion(const GameObject& object, const TweenRequest& request) {
    TweenMotion motion;
    motion.kind = request.kind;
    motion.axes = {request.x.has_value(), request.y.has_value(), request.z.has_value()};
    motion.from = read(object, request.kind);
    const bool turns = request.kind == TweenKind::Rotate && request.z.has_value();
    if (turns) motion.from.z = wrapDegrees(motion.from.z);
    // Axes without a target get equal ends and add nothing to distance(), which sets the duration
    // of speed-based tweens.
    motion.to = motion.from;
    if (request.x) motion.to.x = *request.x;
    if (request.y) motion.to.y = *request.y;
    if (request.z) motion.to.z = turns ? adjustTurnTarget(*request.z, motion.from.z) : *request.z;
    return motion;
}

// An eased value above 1 overshoots: from 0 to 10 at 1.1 writes 11.
void applyMotion(GameObject& object, const TweenMotion& motion, float eased) {
    writeAxes(object, motion, motion.from + (motion.to - motion.from) * eased);
}

void finishMotion(GameObject& object, const TweenMotion& motion) {
    writeAxes(object, motion, motion.to);
}

float curvePosition(LoopMode loop, double elapsed, double duration) {
    if (duration <= 0.0) return 1.0f;
    const double s = elapsed / duration;
    // The way back runs from 1 to 0: with duration 2, elapsed 3 gives 0.5.
    if (loop == LoopMode::PingPong && s > 1.0) return static_cast<float>(std::max(0.0, 2.0 - s));
    return static_cast<float>(std::min(1.0, s));
}

double wrapElapsed(LoopMode loop, double elapsed, double duration, double tolerance) {
    const double cycle = loop == LoopMode::PingPong ? 2.0 * duration : duration;
    if (cycle <= 0.0 || elapsed + tolerance < cycle) return elapsed;
    // The tolerance lets a sum just short of a full cycle wrap; the slightly negative remainder
    // then becomes 0.
    const double wrapped = std::fmod(elapsed + tolerance, cycle) - tolerance;
    return wrapped > 0.0 ? wrapped : 0.0;
}

}  // namespace spud
