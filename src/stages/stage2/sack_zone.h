// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "frame/game_manager.h"
#include "kit/trigger_zone.h"

namespace spud {

// What differs between the two sacks' zones: the sack the plant drops into, the counter it
// advances and the celebration it plays.
struct SackRow {
    std::string_view sack;
    int GameManager::*count;
    std::string_view particles;
    std::string_view sound;
};

// A zone over a sack's mouth. A plant of the sack's group that enters it is taken from the
// finger, set above the sack, and sinks into it, shrinking and spinning; then it is counted.
class SackZone : public TriggerZone {
  public:
    SackZone(ZoneRow zone, SackRow sack) : TriggerZone(zone), sack_(sack) {}

  protected:
    void itemTaken(GameObject& plant) override;

  private:
    SackRow sack_;
};

// The left sack, "bori1": plants 5 to 10, tagged "left".
class LeftCollider final : public SackZone {
  public:
    LeftCollider()
        : SackZone({"LeftCollider", "left", " Left  And Left  Collision  "},
                   {"bori1", &GameManager::LeftCount, "Hit4", "tasksound"}) {}
};

// The right sack, "bori2": plants 1 to 4, tagged "right".
class RightCollider final : public SackZone {
  public:
    RightCollider()
        : SackZone({"RightCollider", "right", " Right  And Right  Collision  "},
                   {"bori2", &GameManager::RightCount, "Hit5", "tasksound2"}) {}
};

}  // namespace spud
