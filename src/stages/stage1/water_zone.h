// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/trigger_zone.h"

namespace spud {

// The zone on the watering can's spout. When the hole being watered enters it, the can is
// taken from the finger and set beside the hole (on its right, mirrored, for holes 3 and 4),
// and the controller tilts it.
class WaterCollider : public TriggerZone {
  public:
    WaterCollider()
        : TriggerZone({"WaterCollider", "dig", " Water  And Dig  Collision ... Watering "}) {}

  protected:
    void itemTaken(GameObject& hole) override;
};

}  // namespace spud
