// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>

#include "platform/collision/box_geometry.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// A box collider: a rectangle of `size` around `offset` in the object's own frame, following
// its world transform (position, rotation and scale through the parent chain). Colliders take
// part in trigger detection and pointer picking while enabled and their object is active.
// A trigger collider (the default) reports other colliders entering, staying and leaving.
class BoxCollider final : public Component {
  public:
    std::string_view className() const override { return "BoxCollider"; }
    void configure(FieldReader& fields) override;

    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }

    // The four corners in world space (counter-clockwise from bottom-left in the object's frame).
    std::array<Vec2, 4> worldCorners() const;
    // The same with the object's world matrix already at hand.
    std::array<Vec2, 4> worldCorners(const Mat4& objectWorld) const;
    WorldBox worldBox() const { return WorldBox(worldCorners()); }
    // A point on the edge counts as inside.
    bool containsWorldPoint(Vec2 point) const { return worldBox().contains(point); }
    // The insides overlap; touching is not overlapping.
    bool overlaps(const BoxCollider& other) const { return worldBox().overlaps(other.worldBox()); }

  private:
    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_{0.0f, 0.0f};
    bool trigger_ = true;
};

// The object's first enabled collider that is not being removed, or null.
BoxCollider* liveColliderOf(const class GameObject& object);

}  // namespace spud
