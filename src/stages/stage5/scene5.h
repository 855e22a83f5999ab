// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <set>
#include <string>

#include "frame/stage_tail.h"
#include "platform/core/math.h"

namespace spud {

// Stage 5: peeling and slicing. Six potatoes ride the belt up a lift to six heights; the child
// sweeps the peeler over them; the "Up" button brings them down one by one; the camera pans to
// the slicing machine; each potato is dragged onto the ramp and climbs into the hopper; the
// machine's button slices them one portion at a time, and the shared tail brings in "next".
//
// `counter` numbers the potato being handled in the current phase, 1 to 6, and is 0 between
// phases. Each phase ends when it would pass 6.
class scene5 : public StageController {
  public:
    scene5();
    std::string_view className() const override { return "scene5"; }
    NeededObjects neededObjects() const override;
    void configure(FieldReader& fields) override;
    void onCreated() override;
    void onStart() override;

    // Potatoes onto the belt and up the lift.
    void PotatoMove1();
    void PotatoMovingUp();
    // Peeling.
    void CutterIn();
    void CutterDrag();
    void CutterOut();
    // The "Up" button brings the potatoes down.
    void UpButtonTrue();
    void UpBtn();
    void PotatoDown();
    // Into the slicer.
    void Camera1();
    void PotatoMoveRight();
    void PotatoDrag();
    void PotatoMovingDiagonal();
    void PotatoNeechy();
    // Slicing.
    void ButtonTrue1();
    void Button1();
    void PotatoCuttingDown();
    void PotatoOut();

    int counter = 0;

  private:
    std::set<std::string> reported_;  // missing objects already reported
    // Advances `counter`; past the last potato resets it and returns false.
    bool nextPotato();
    std::string current(const char* prefix) const;
    // Local position of the marker prefix + counter; reported as a fault when it is missing.
    Vec3 marker(const char* prefix, Vec3 fallback);
    void setColliderEnabled(const std::string& object, bool enabled);
    void playBelt();
};

}  // namespace spud
