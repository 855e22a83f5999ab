// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"

namespace spud {

// A wheel that keeps turning clockwise: 720 degrees at 45 degrees a second, then again.
class LoopRotate final : public Component {
  public:
    std::string_view className() const override { return "LoopRotate"; }
    void onStart() override;
};

// A slow decoration turn: tilts 5 degrees, then turns clockwise at 20 degrees a second for
// about twelve minutes and stops.
class Rotation final : public Component {
  public:
    std::string_view className() const override { return "Rotation"; }
    void onStart() override;
};

}  // namespace spud
