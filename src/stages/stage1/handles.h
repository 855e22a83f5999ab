// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/stage_handle.h"

namespace spud {

// Stage 1: the shovel, dragged to the hole being dug.
class s1_Drag1 final : public StageHandle {
  public:
    std::string_view className() const override { return "s1_Drag1"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override;
};

// Stage 1: the watering can, dragged to the hole being watered.
class s1_Drag2 final : public StageHandle {
  public:
    std::string_view className() const override { return "s1_Drag2"; }

  protected:
    bool passesNameTest() const override;
    std::string numberedArrow() const override { return "Arrow2"; }
    std::optional<Vec2> arrowPoint() const override;
};

// Each hole gets a fresh handle on the tool; the hole's zone takes it away again.
void addShovelHandle(GameObject& showel);
void addCanHandle(GameObject& can);

}  // namespace spud
