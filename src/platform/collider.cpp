/*
 * Reads a box collider's settings, carries its rectangle into the world and picks an object's live
 * collider.
 */
#include "platform/collider.h"

#include "platform/fields.h"
#include "platform/game_object.h"

namespace spud {

void BoxCollider::configure(FieldReader& fields) {
    fields.read("size", size_);
    fields.read("offset", offset_);
    fields.read("trigger", trigger_);
    bool enabled = true;
    fields.read("enabled", enabled);
    setEnabled(enabled);
    // Zero sizes pass; only a negative side is reported, since it would swap the corners built
    // from the half sizes.
    if (size_.x < 0.0f || size_.y < 0.0f) fields.fail("size", "collider sizes may not be negative");
}

std::array<Vec2, 4> BoxCollider::worldCorners() const {
    const Mat4 world = gameObject().worldMatrix();
    const Vec2 h = size_ * 0.5f;
    const Vec2 local[4] = {offset_ + Vec2(-h.x, -h.y), offset_ + Vec2(h.x, -h.y),
                           offset_ + Vec2(h.x, h.y), offset_ + Vec2(-h.x, h.y)};
    std::array<Vec2, 4> corners;
    // The w of 1 makes the matrix's translation apply to each corner.
    for (int i = 0; i < 4; ++i) corners[i] = Vec2(world * glm::vec4(local[i], 0.0f, 1.0f));
    return corners;
}

BoxCollider* liveColliderOf(const GameObject& object) {
    // With several colliders, component order decides, and those not live are passed over.
    for (const auto& c : object.components())
        if (auto* collider = dynamic_cast<BoxCollider*>(c.get()); collider && collider->isLive())
            return collider;
    return nullptr;
}

}  // namespace spud
