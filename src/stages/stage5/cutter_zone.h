// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/trigger_zone.h"

namespace spud {

// The peeler's blade. Each potato it touches is peeled once: the potato shows its peeled
// sprite and its peel spins away. The sixth peel ends the peeling at once.
class CutterCollider : public TriggerZone {
  public:
    CutterCollider()
        : TriggerZone({"CutterCollider", "potato", " Cutter  And Potato  Collision  "}) {}

  protected:
    void itemTaken(GameObject& potato) override;
};

}  // namespace spud
