// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/trigger_zone.h"

namespace spud {

// The loading place behind the waiting truck. A sack that enters it is taken from the finger,
// set down at the zone and slides onto the truck's bed; the second sack sends the truck off.
class TruckCollider final : public TriggerZone {
  public:
    TruckCollider() : TriggerZone({"TruckCollider", "bori", " Bori  And Truck  Collision  "}) {}

  protected:
    void itemTaken(GameObject& sack) override;
};

}  // namespace spud
