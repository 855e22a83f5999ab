// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"

namespace spud {

// A "ready" sign: leaves its sprite as it is for 0.2 s, then shows it for 0.2 s and hides it
// for 0.2 s, without end.
class ReadyEffect final : public Component {
  public:
    std::string_view className() const override { return "ReadyEffect"; }
    void onStart() override;

  private:
    double blink();
    bool showNext_ = true;
};

// A sign that blinks at random: hidden for a random 0 to 1 s, then shown for a random 0 to
// 1 s, and so on. A drawn 0 makes that phase last a single frame.
class BlinkEffect final : public Component {
  public:
    std::string_view className() const override { return "BlinkEffect"; }
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Length of the current phase in seconds, drawn anew for each phase.
    float time = 0.0f;

  private:
    double enterPhase(float alpha);
    bool showNext_ = false;
};

}  // namespace spud
