// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 7: the colander; the arrow points at the fryer until the colander has been there.
class s7_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s7_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override;
};

}  // namespace spud
