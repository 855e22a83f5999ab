// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 2: plants 5 to 10, dragged into the left sack.
class s2_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s2_Drag1"; }

  protected:
    std::optional<Vec2> arrowPoint() const override;
    void afterDownArrow() override;
};

// Stage 2: plants 1 to 4, dragged into the right sack.
class s2_Drag2 final : public StageHandle {
  public:
    std::string_view className() const override { return "s2_Drag2"; }

  protected:
    std::optional<Vec2> arrowPoint() const override;
    void afterDownArrow() override;
};

// Stage 2: a filled sack, dragged onto the truck; its front and its plants come along in the
// draw order.
class s2_Drag3 final : public StageHandle {
  public:
    std::string_view className() const override { return "s2_Drag3"; }

  protected:
    bool passesNameTest() const override { return sack() != 0; }
    std::string numberedArrow() const override;
    std::optional<Vec2> arrowPoint() const override;
    void beforeDownArrow() override;
    void afterReturnHome() override;

  private:
    // 1 for "bori1", 2 for "bori2", 0 otherwise.
    int sack() const;
    void setSackOrders(int frontOrder, int plantOrder);
};

}  // namespace spud
