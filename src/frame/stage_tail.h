// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/ambient_controller.h"
#include "platform/core/math.h"

namespace spud {

class StageController;

// One stage's ending, as data: what its entry step closes, what it logs, the advert, the
// celebration, where "next" lands and where `play` leads. Every stage picks its row from
// stageTailRow(); adding a stage is adding a row here and one in sequence.h.
struct StageTailRow {
    using Actions = std::function<void(StageController&)>;

    std::string entry = "Step20";  // name of the entry step
    Actions closing{};             // closing actions before the log line
    std::string logLine{};
    std::optional<int> interstitial{};  // advert placement shown as the leaving button comes,
                                        // from the scene's row in sequence.h
    std::string leavingStep = "next1";  // timed call from the entry
    std::string sound{};                // celebration sound object
    std::string particles{};            // celebration particle object
    std::optional<Vec2>
        nextTarget{};                // where "next" lands; none where the scene has its own buttons
    std::optional<int> nextScene{};  // what `play` requests; none: the scene has no `play`
    Actions beforeLeaving{};         // `play`, before the request
    Actions afterLeaving{};          // `play`, after the request (still on this scene)
    bool clouds = false;
    // A scene that waits for the child once its buttons are in: calm motion rests it.
    bool restsWhenCalm = false;
    // The quiet home button a parent holds to leave the stage for the main menu.
    bool parentHome = true;
    // In the bottom-left corner instead of the top-left, for a stage whose belt runs along the
    // top of the picture (stage 4).
    bool parentHomeLow = false;
};

// The names StageController registers the tail's steps under across the rows (entry, leaving
// step, `play`) and the cloud steps: what a stage's own code may call of its base. A row naming a
// step outside this list is caught by the scene table's test.
inline constexpr std::array<std::string_view, 7> kStageTailSteps{
    "Step20", "step20", "next1", "next11", "play", kCloudSteps[0], kCloudSteps[1]};

// The rows of scene1 ... scene8 (the production stages) and scene9 (the finale).
const StageTailRow& stageTailRow(int controllerNumber);

// Base of every stage controller and of the finale: registers the tail's steps from its row
// (the entry, the leaving step, `play`, `cd1`, `cd2`) next to the stage's own steps.
class StageController : public AmbientController {
  public:
    explicit StageController(const StageTailRow& row);

    // The tail: entry, then (1 s later) the leaving step with the celebration.
    void Step20();
    void next1();
    void particles();
    void play();

    // Each frame: adds the parent's home button once (in the first frame), then the common
    // per-frame work and the stage's own.
    void update() override;

    // Runs one of this controller's steps as a direct call (closing actions such as Pause1).
    void callDirect(std::string_view name) { invoke(name, StepVia::Direct); }
    const StageTailRow& row() const { return row_; }
    // "next", where the row brings it in; a stage adds what its own chain waits on.
    NeededObjects neededObjects() const override;

  protected:
    // Brings in the button that leaves the stage: by default "next" slides to the row's
    // target and pulses until the scene is replaced.
    virtual void bringInLeavingButton();

  private:
    // Leaves the stage for the main menu with the shared state as on a first play.
    void goHome();

    const StageTailRow& row_;
    bool homeAdded_ = false;
};

}  // namespace spud
