// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "frame/stage_tail.h"

namespace spud {

// Stage 7: the fryer. Four portions of slices ride the feed belt into the oil and turn into
// chips; the camera pans to the fryer and the colander bounces in; the child scoops the chips
// out of the oil with it and tips them into the funnel; then, four times over, the child
// presses "Up" to drop a small portion into a packet and taps the packet closed, and it leaves
// along the belt. The stage ends with the shared tail ("next").
//
// `counter` numbers the portion (frying) or the packet (packing) being handled, 1 to 4, and is
// 0 between the phases; the colander phase does not use it.
class scene7 : public StageController {
  public:
    scene7();
    std::string_view className() const override { return "scene7"; }
    NeededObjects neededObjects() const override;
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Frying.
    void PotatoMoveIn();
    void PotatoMoveDown();
    void Show1();
    // The colander.
    void Camera1();
    void ColanderIn();
    void ColanderDrag();
    void ColanderRotate();
    void ChipsMove();
    void ColanderSeedha();
    void ColanderOut();
    void Camera2();
    // Quality check and packing.
    void UpButtonTrue();
    void UpBtn();
    void SmallPotatoDown();
    void chipsQA();
    void ssChild();
    void PackButtonTrue();
    void OpenBtn();
    void PackedOut();

    int counter = 0;

  private:
    std::string current(const char* prefix) const;
    void setColliderEnabled(const std::string& object, bool enabled);
    void playAnimation(const std::string& object);
    // "Up" in its ready state (shown, "Down" hidden) or pressed (the other way round).
    void showUpReady(bool ready);
};

}  // namespace spud
