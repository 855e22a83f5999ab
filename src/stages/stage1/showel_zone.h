// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/trigger_zone.h"

namespace spud {

// The zone on the shovel's blade. When the hole being dug enters it, the shovel is taken from
// the finger, set into the hole with its lump of mud showing, and the controller swings it.
class ShowelCollider : public TriggerZone {
  public:
    ShowelCollider() : TriggerZone({"ShowelCollider", "dig", " Showel  And Dig  Collision "}) {}

  protected:
    void itemTaken(GameObject& hole) override;
};

}  // namespace spud
