// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// Moves its object steadily along the object's own axes: speed times direction, per second.
class ScrollScript final : public Component {
  public:
    std::string_view className() const override { return "ScrollScript"; }
    void configure(FieldReader& fields) override;
    void update() override;
    double restsUntil(double now) const override;

    Vec2 speed{3.0f, 0.0f};
    Vec2 direction{-1.0f, 0.0f};
};

}  // namespace spud
