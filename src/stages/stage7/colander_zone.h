// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/trigger_zone.h"

namespace spud {

// The colander's basket. In the oil it scoops up the four portions of chips (they become the
// colander's children and travel with it) and switches the funnel on; over the funnel it takes
// the colander from the finger, locks it onto the funnel and has the controller tip it over.
class ColanderCollider : public TriggerZone {
  public:
    ColanderCollider()
        : TriggerZone(
              {{"ColanderCollider", "", " Colander  And Bowl  Collision  ", "oil"},
               {"ColanderCollider", "", " Colander  And Funel  Collision  ", "FunelCollider"}}) {}

  protected:
    void itemTaken(GameObject& item) override;

  private:
    void scoop();
    void pour();
};

}  // namespace spud
