// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "frame/stage_tail.h"

namespace spud {

// Stage 3: washing and drying. Six potatoes ride the belt into the washing machine, tumble in
// its water and ride on through the steamer, out of the picture. The child drives it with four
// buttons, each announced by its own hint arrow: the tap ("button1"), "Up", "Down" and the
// steam button ("button2"). The stage ends with the shared tail ("next").
//
// `counter` numbers the belt potato that moves next ("p" + counter): 0 before a belt run, 1 to 6
// during it, back to 0 when the run ends.
class scene3 : public StageController {
  public:
    scene3();
    std::string_view className() const override { return "scene3"; }
    NeededObjects neededObjects() const override;
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Filling the tub.
    void WaterbuttonTrue();
    void Button1();
    void WaterStop();
    // Into the washer.
    void PotatoMove1();
    // Washing.
    void UpButtontrue();
    void UpBtn();
    void PotatoMove2();
    void DownButtonTrue();
    void DownBtn();
    void PotatoStop();
    // Steaming and out.
    void Camera1();
    void SteamButtonTrue();
    void Button2();
    void PotatoMove3();

    int counter = 0;

    // One belt run, as data: the run in and the run out differ only in these values.
    struct BeltRun {
        float x, y;         // where each potato goes (world)
        float time, delay;  // per potato
        StepName self;      // the step the run calls on each arrival (itself)
        StepName after;     // the step scheduled once the sixth potato has arrived
        double afterDelay;
    };

  private:
    // Reports, in one engine error, the objects the scene lacks that the stage cannot go on
    // without.
    // One step of a belt run: moves the next potato, or, past the sixth, ends the run.
    void beltStep(const BeltRun& run);
    void setTubPotatoesAlpha(float alpha);
};

}  // namespace spud
