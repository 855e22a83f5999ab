// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "frame/stage_tail.h"

namespace spud {

// Stage 2: sack loading. Ten dug-up plants stand in the field, six on the left ("plant5" to
// "plant10") for the left sack "bori1" and four on the right ("plant1" to "plant4") for the
// right sack "bori2". Once every plant is in its sack the truck drives in and waits; both sacks
// go onto it and it drives off, into the shared tail ("next").
//
// The sack zones count the plants in GameManager (LeftCount, RightCount) and the truck's zone
// counts the sacks (BoriCount); this controller watches the plant counts each frame.
class scene2 : public StageController {
  public:
    scene2();
    std::string_view className() const override { return "scene2"; }
    NeededObjects neededObjects() const override;
    void onStart() override;

    // Plants.
    void LeftDrag();
    void RightDrag();
    // The truck arrives.
    void TruckIn();
    void Dragg();
    // Sacks.
    void BoriDrag1();
    void BoriDrag2();
    // The truck leaves.
    void TruckOut();
    void TruckOut1();

    // Engine sound and wheels together: both run while the truck moves, both rest while it
    // waits (and once it has gone).
    void Pause1();
    void Resume1();

    // True until the truck has been called, so that it is called once.
    bool pg = false;

  protected:
    void eachFrame() override;

  private:
    void makeSackDraggable(int sack, int firstPlant, int lastPlant, int& count);
};

}  // namespace spud
