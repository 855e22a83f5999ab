// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/screen_anchor.h"

#include "platform/core/engine.h"
#include "platform/data/fields.h"

namespace spud {

void ScreenAnchor::configure(FieldReader& fields) {
    fields.read("anchor", anchor_);
    fields.read("offset", offset_);
}

void ScreenAnchor::place() {
    const Camera* camera = engine().camera();
    if (!camera) return;
    const ViewRect view = camera->view(engine().viewport());
    const Vec3 cam = camera->gameObject().position();
    // With the camera at 0, a view from -4 to 4, anchor 1 and offset -0.5, x is 3.5.
    const float x = cam.x + view.left + (view.right - view.left) * anchor_.x + offset_.x;
    const float y = cam.y + view.bottom + (view.top - view.bottom) * anchor_.y + offset_.y;
    gameObject().setPosition(Vec3(x, y, gameObject().position().z));
}

}  // namespace spud
