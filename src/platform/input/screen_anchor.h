// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// Fixes an object to the screen rather than the world: each frame its world position is
// set from a point of the visible view (anchor 0..1 from the bottom-left) plus an offset in
// world units, so it stays in its corner on any screen shape.
class ScreenAnchor final : public Component {
  public:
    std::string_view className() const override { return "ScreenAnchor"; }
    void configure(FieldReader& fields) override;
    void onStart() override { place(); }
    void update() override { place(); }
    void place();

    Vec2 anchor() const { return anchor_; }
    Vec2 offset() const { return offset_; }
    void setCorner(Vec2 anchor, Vec2 offset) {
        anchor_ = anchor;
        offset_ = offset;
    }

  private:
    Vec2 anchor_{0.0f, 0.0f};
    Vec2 offset_{0.0f, 0.0f};
};

}  // namespace spud
