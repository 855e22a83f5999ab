// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 5: the peeler.
class s5_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s5_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override { return Vec2(-3.0f, 0.85f); }
};

// Stage 5: a peeled potato, dropped onto the slicer by its own rectangle.
class s5_Drag2 final : public StageHandle {
  public:
    std::string_view className() const override { return "s5_Drag2"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow5"; }
    std::optional<Vec2> arrowPoint() const override { return Vec2(2.3f, -0.4f); }
    const PlacementRule* placementRule() const override;
};

}  // namespace spud
