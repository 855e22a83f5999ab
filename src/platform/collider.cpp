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
    if (size_.x < 0.0f || size_.y < 0.0f) fields.fail("size", "collider sizes may not be negative");
}

std::array<Vec2, 4> BoxCollider::worldCorners() const {
    const Mat4 world = gameObject().worldMatrix();
    const Vec2 h = size_ * 0.5f;
    const Vec2 local[4] = {offset_ + Vec2(-h.x, -h.y), offset_ + Vec2(h.x, -h.y), offset_ + Vec2(h.x, h.y),
                           offset_ + Vec2(-h.x, h.y)};
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = Vec2(world * glm::vec4(local[i], 0.0f, 1.0f));
    return corners;
}

bool BoxCollider::containsWorldPoint(Vec2 point) const {
    // Inside a convex quad: the point is on the same side of all four edges.
    const auto c = worldCorners();
    bool hasPositive = false, hasNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross > 0) hasPositive = true;
        if (cross < 0) hasNegative = true;
    }
    return !(hasPositive && hasNegative);
}

}  // namespace spud
