// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "frame/stage_tail.h"

namespace spud {

// Scene 10, the finale: the loaded truck drives in and stops, the common tail celebrates, and
// the buttons "replay", "home" and "rateUs" swing in one after the other. They take presses
// only once all three have landed. "rateUs" opens the store page only once a grown-up has
// passed the gate; while the gate is up the three buttons are off.
class ParentalGate;

class scene9 : public StageController {
  public:
    scene9();
    std::string_view className() const override { return "scene9"; }
    NeededObjects neededObjects() const override;
    void onStart() override;

    void TruckIn();
    void move2();
    void move3();
    void ssf();
    void replay();
    void home();
    void rateUs();

    // Called directly: Resume1 by TruckIn, Pause1 by the tail's entry.
    void Resume1();
    void Pause1();

  protected:
    void bringInLeavingButton() override;

  private:
    void setChoicesEnabled(bool enabled);
    // A button of the finale lands at x 3 and keeps pulsing and spinning.
    enum class Pulse { Always, NotWhenCalm };
    void swingIn(const char* button, float y, float spinTarget, StepName completion,
                 Pulse pulse = Pulse::Always);

    ParentalGate* gate_ = nullptr;
};

}  // namespace spud
