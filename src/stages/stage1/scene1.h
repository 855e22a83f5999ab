// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "frame/stage_tail.h"
#include "platform/core/math.h"

namespace spud {

// Holes 3 and 4 are watered from their right, with the can mirrored; the others from the left.
bool wateredFromTheRight(int hole);

// Stage 1: the field. The shovel digs five holes, the farmer sows a seed in each, the watering
// can waters them, the plants grow, and the stage ends with the shared tail ("next").
//
// `counter` numbers the hole (or plant) being worked in the current phase, 1 to 5, and is 0
// between phases; each step that advances it copies it into GameManager::ColliderCount, through
// which the zones and the drag handles find the hole's objects ("dig" + n, "mud" + n, ...).
class scene1 : public StageController {
  public:
    scene1();
    std::string_view className() const override { return "scene1"; }
    NeededObjects neededObjects() const override;
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Digging.
    void ShowelIn();
    void ShowelDrag();
    void ShowelRotate();
    void MudMove();
    void ShowelRotateBack();
    void ShowelMoveBack();
    void ShowelOut();
    // Sowing.
    void ManIn();
    void ManShow2();
    void ArmBtn();
    void SeedMove();
    void SeedSeedha();
    void ManOut();
    void ManStop();
    // Watering.
    void WaterIn();
    void WaterDrag();
    void WaterRotate();
    void WaterParticlesPlay();
    void WaterSeedha();
    void WaterBack();
    void WaterOut();
    // Growth.
    void Harvest();
    void PlantGrow();

    int counter = 0;

  private:
    // Advances `counter` for the next hole of a phase. Past the fifth it resets `counter` and
    // ColliderCount and schedules `phaseEnd`, returning false; otherwise it copies `counter`
    // into ColliderCount and returns true.
    bool nextHole(StepName phaseEnd);
    void setColliderEnabled(const std::string& object, bool enabled);
    std::string current(const char* prefix) const;
};

}  // namespace spud
