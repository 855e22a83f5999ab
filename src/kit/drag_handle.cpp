// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/drag_handle.h"

#include <algorithm>
#include <cmath>

#include "kit/tap_tuning.h"
#include "kit/trigger_zone.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

namespace {

// The collider that decides where the object lands: that of a zone the object carries in its
// tree (the shovel's blade), else the object's own.
const BoxCollider* businessEnd(const GameObject& object) {
    if (object.get<TriggerZone>())
        if (const BoxCollider* box = liveColliderOf(object)) return box;
    for (const GameObject* child : object.children())
        if (const BoxCollider* box = businessEnd(*child)) return box;
    return nullptr;
}

Vec2 centreOf(const BoxCollider& box) {
    const auto corners = box.worldCorners();
    Vec2 sum(0.0f, 0.0f);
    for (const Vec2& c : corners) sum = Vec2(sum.x + c.x, sum.y + c.y);
    return Vec2(sum.x / 4.0f, sum.y / 4.0f);
}

// The sway about the rest angle after `seconds`: from 0 up to +amplitude, down to
// -amplitude and back, at a steady speed.
float swayAngle(float seconds) {
    const float a = TapTuning::kWobbleDegrees;
    const float u = std::fmod(seconds * TapTuning::kWobbleSpeed + a, 4.0f * a);
    return u < 2.0f * a ? u - a : 3.0f * a - u;
}

}  // namespace

Vec3 DragHandle::pointerWorld() const {
    const Vec2 screen = engine().pointer().screenPosition();
    return engine().screenToWorld(Vec3(screen.x, screen.y, screenPoint_.z));
}

bool DragHandle::oneTap() const {
    return engine().playSettings().oneTap;
}

void DragHandle::onPress() {
    // A handle being removed takes no further part in the gesture.
    if (removalPending()) return;
    pressedAt_ = pointerWorld();
    travelled_ = 0.0f;
    pressedWhileLifted_ = lifted_;
    if (lifted_) {
        // Taken up again: the press reactions are still in force; a drag goes on from here.
        settle();
        offset_ = gameObject().position() - pressedAt_;
        return;
    }
    restPosition_ = gameObject().position();
    restAngles_ = gameObject().localEulerAngles();
    offset_ = gameObject().position() - pressedAt_;
    pressReaction();
    actionDown_.fire();
    if (oneTap() && !removalPending()) lift();
}

void DragHandle::onDrag() {
    if (removalPending() || lifted_) return;
    const Vec3 finger = pointerWorld();
    travelled_ = std::max(travelled_, std::hypot(finger.x - pressedAt_.x, finger.y - pressedAt_.y));
    gameObject().setPosition(Vec3(finger.x + offset_.x, finger.y + offset_.y, 0.0f));
    dragReaction();
    actionMove_.fire();
}

void DragHandle::onRelease() {
    if (removalPending() || lifted_) return;
    const Vec3 finger = pointerWorld();
    travelled_ = std::max(travelled_, std::hypot(finger.x - pressedAt_.x, finger.y - pressedAt_.y));
    if (travelled_ <= TapTuning::kTapTravel && !pressedWhileLifted_) {
        // A tap: the object stays lifted where it was taken.
        gameObject().setPosition(restPosition_);
        engine().pointer().setCursorVisible(true);
        lift();
        return;
    }
    letGo();
}

void DragHandle::letGo() {
    engine().pointer().setCursorVisible(true);
    releaseReaction();
    actionUp_.fire();
}

void DragHandle::lift() {
    lifted_ = true;
    swayFrames_ = 0;
    engine().pointer().watchPresses(*this, *this);
}

void DragHandle::settle() {
    if (!lifted_) return;
    lifted_ = false;
    gameObject().setLocalEulerAngles(restAngles_);
    engine().pointer().stopWatchingPresses(*this);
}

double DragHandle::restsUntil(double now) const {
    // Lifted, it sways; a drop waits for the next frame's letting go.
    return lifted_ || dropPending_ ? now : Component::restsUntil(now);
}

void DragHandle::update() {
    if (removalPending()) return;
    if (dropPending_) {
        // The zones under the finger have had their turn; nothing took the object.
        dropPending_ = false;
        letGo();
        return;
    }
    if (!lifted_) return;
    // Held still where it was taken, as a finger resting on it would hold it, even when what
    // it sits on moves on (a belt).
    gameObject().setPosition(restPosition_);
    ++swayFrames_;
    const float angle = swayAngle(static_cast<float>(swayFrames_) * engine().deltaTime());
    gameObject().setLocalEulerAngles(Vec3(restAngles_.x, restAngles_.y, restAngles_.z + angle));
}

bool DragHandle::onAnyPress(Vec2 world, GameObject* target) {
    if (removalPending() || !lifted_) return false;
    if (target == &gameObject()) {
        if (!oneTap()) return false;  // onPress takes it from here: put down or dragged on
        settle();
        gameObject().setPosition(restPosition_);
        letGo();
        return true;
    }
    if (target) {
        // Something else that takes presses: this one goes home, the press goes on.
        settle();
        gameObject().setPosition(restPosition_);
        letGo();
        return false;
    }
    settle();
    dropAt(world);
    return true;
}

void DragHandle::dropAt(Vec2 world) {
    Vec3 to(world.x, world.y, 0.0f);
    if (const BoxCollider* end = businessEnd(gameObject())) {
        const Vec2 centre = centreOf(*end);
        const Vec3 at = gameObject().position();
        to = Vec3(world.x + at.x - centre.x, world.y + at.y - centre.y, 0.0f);
    } else if (const BoxCollider* own = liveColliderOf(gameObject())) {
        const Vec2 centre = centreOf(*own);
        const Vec3 at = gameObject().position();
        to = Vec3(world.x + at.x - centre.x, world.y + at.y - centre.y, 0.0f);
    }
    gameObject().setPosition(to);
    dragReaction();
    actionMove_.fire();
    if (!removalPending()) dropPending_ = true;
}

}  // namespace spud
