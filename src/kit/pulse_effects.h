// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"

namespace spud {

// Plant wobble: tilts the object 5 degrees and swings it to -5 degrees and back, endlessly.
class ButtonEffect final : public Component {
  public:
    std::string_view className() const override { return "ButtonEffect"; }
    void onStart() override;
};

// A button that pulses: scales up to 1.1 with an elastic swing and back, endlessly.
class ScaleBtnEffect final : public Component {
  public:
    std::string_view className() const override { return "ScaleBtnEffect"; }
    void onStart() override;
};

// A faint breathing of the width: x scale to 0.98 and back, endlessly.
class ArrowEffect final : public Component {
  public:
    std::string_view className() const override { return "ArrowEffect"; }
    void onStart() override;
};

}  // namespace spud
