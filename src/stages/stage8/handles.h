// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 8: a closed carton, dropped into the truck by its own rectangle.
class s8_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s8_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow4"; }
    std::optional<Vec2> arrowPoint() const override { return Vec2(2.95f, 0.55f); }
    const PlacementRule* placementRule() const override;
};

}  // namespace spud
