// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "frame/stage_tail.h"

namespace spud {

// Stage 6: flavouring and spicing. Six portions of potato slices ride the belt one at a time.
// Each stops under the flavour dispenser until the child presses "flavour", when a flavour
// sprinkle falls spinning onto it and rides along; then it stops under the spice dispenser
// until "spice" is pressed and a spice sprinkle joins it; then it leaves to the right and the
// next portion comes. After the sixth the shared tail brings in "next".
//
// `counter` numbers the portion being handled, 1 to 6 ("cpt" + n, with its sprinkles "f" + n
// and "s" + n); it is 0 before the first portion and after the sixth. The child acts only
// through the two buttons, and each is enabled only while a portion waits under its dispenser.
class scene6 : public StageController {
  public:
    scene6();
    std::string_view className() const override { return "scene6"; }
    NeededObjects neededObjects() const override;
    void onStart() override;

    // A portion rides to the flavour dispenser (or, after the sixth, the stage ends).
    void PotatoMove();
    void FlavourBtnTrue();
    void FlavourBtn();
    void FlavourDown();
    // The flavour sprinkle has landed: the portion rides on to the spice dispenser.
    void PotatoMoveNext();
    void SpiceBtnTrue();
    void SpiceBtn();
    void SpiceDown();
    // The spice sprinkle has landed: the portion leaves, carrying both sprinkles.
    void PotatoMoveOut();

    int counter = 0;

  private:
    // The portion's own sprinkle has landed on it: it stops spinning and rides with the
    // portion from now on; the belt starts, the landing sparkles and chimes.
    void sprinkleLanded(const std::string& sprinkle, const char* particles, const char* sound);
    // The three tweens of a falling sprinkle: the fall (completing into `landed`), the
    // growth to full size and the spin.
    void dropSprinkle(const std::string& sprinkle, float landX, float landY, StepName landed);
    void ride(float toX, StepName arrived);
    void playBelt();
    std::string current(const char* prefix) const;
};

}  // namespace spud
