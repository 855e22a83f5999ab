// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/drag_handle.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

Vec3 DragHandle::pointerWorld() const {
    const Vec2 screen = engine().pointer().screenPosition();
    return engine().screenToWorld(Vec3(screen.x, screen.y, screenPoint_.z));
}

void DragHandle::onPress() {
    // A handle being removed takes no further part in the gesture.
    if (removalPending()) return;
    offset_ = gameObject().position() - pointerWorld();
    pressReaction();
    actionDown_.fire();
}

void DragHandle::onDrag() {
    if (removalPending()) return;
    const Vec3 finger = pointerWorld();
    gameObject().setPosition(Vec3(finger.x + offset_.x, finger.y + offset_.y, 0.0f));
    dragReaction();
    actionMove_.fire();
}

void DragHandle::onRelease() {
    if (removalPending()) return;
    engine().pointer().setCursorVisible(true);
    releaseReaction();
    actionUp_.fire();
}

}  // namespace spud
