// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/trigger_zone.h"

namespace spud {

// The zone at the bucket's mouth. A damaged potato that enters it is taken off the conveyor,
// dropped into the bucket at a spot of its own, and counted; the eleventh ends the stage.
class BaltiCollider : public TriggerZone {
  public:
    BaltiCollider() : TriggerZone({"BaltiCollider", "damage", " Damage  And Balti  Collision  "}) {}

  protected:
    void itemTaken(GameObject& potato) override;
};

}  // namespace spud
