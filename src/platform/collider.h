#pragma once
#include <array>

#include "platform/component.h"
#include "platform/math.h"

namespace spud {

// A box collider: a rectangle of `size` around `offset` in the object's own frame, following
// its world transform. Trigger zones report other colliders entering, staying and leaving.
class BoxCollider final : public Component {
public:
    std::string_view className() const override { return "BoxCollider"; }
    void configure(FieldReader& fields) override;

    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    bool isTrigger() const { return trigger_; }
    // The four corners in world space (counter-clockwise from bottom-left).
    std::array<Vec2, 4> worldCorners() const;
    bool containsWorldPoint(Vec2 point) const;

private:
    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_{0.0f, 0.0f};
    bool trigger_ = true;
};

}  // namespace spud
