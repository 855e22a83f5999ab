// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collision/collider.h"

#include "platform/core/game_object.h"
#include "platform/data/fields.h"

namespace spud {

void BoxCollider::configure(FieldReader& fields) {
    fields.read("size", size_);
    fields.read("offset", offset_);
    fields.read("trigger", trigger_);
    bool enabled = true;
    fields.read("enabled", enabled);
    setEnabled(enabled);
    if (size_.x < 0.0f || size_.y < 0.0f) fields.fail("size", "collider sizes may not be negative");
}

std::array<Vec2, 4> BoxCollider::worldCorners() const {
    return worldCorners(gameObject().worldMatrix());
}

std::array<Vec2, 4> BoxCollider::worldCorners(const Mat4& world) const {
    // The bottom-left corner, then the box's sides carried by the matrix's x and y axes.
    const Vec2 h = size_ * 0.5f;
    // Only this corner needs the translation, hence w = 1; the sides are plain directions.
    const Vec2 corner = Vec2(world * glm::vec4(offset_ - h, 0.0f, 1.0f));
    const Vec2 side = Vec2(world[0]) * size_.x;
    const Vec2 up = Vec2(world[1]) * size_.y;
    // WorldBox relies on this order for its edges. Size (2, 1) without offset, turned 90 degrees
    // at the origin, gives (0.5, -1), (0.5, 1), (-0.5, 1), (-0.5, -1).
    return {corner, corner + side, corner + side + up, corner + up};
}

BoxCollider* liveColliderOf(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* collider = dynamic_cast<BoxCollider*>(c.get()); collider && collider->isLive())
            return collider;
    return nullptr;
}

}  // namespace spud
