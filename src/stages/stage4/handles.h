// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 4: a potato on the conveyor, dragged to the bucket. Its home is local, so it goes
// back to its place on the moving belt.
class s4_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s4_Drag1"; }

  protected:
    int raisedOrder() const override { return 200; }
    bool homeIsLocal() const override { return true; }
    std::optional<Vec2> arrowPoint() const override;
    void afterDownArrow() override;
    void lastOnRelease() override;
};

}  // namespace spud
