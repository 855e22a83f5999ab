// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <optional>

#include "app/autoplay/child_choice.h"
#include "app/autoplay/drag_gesture.h"
#include "app/autoplay/looks.h"
#include "app/autoplay/reaction_clock.h"
#include "platform/core/random.h"
#include "platform/input/input_driver.h"

namespace spud {

struct AutoplaySettings {
    std::uint64_t seed = 1;
    double mistakes = 0.0;  // chance, per action, of a mistake instead
    FinaleChoice finale = FinaleChoice::Replay;
};

// What the child did, for the tests' time budgets and reports.
struct AutoplayStats {
    int taps = 0;
    int drags = 0;
    int dragsTaken = 0;
    int mistakes = 0;
    int hinted = 0;                // taps and drags of something a hint arrow pointed at
    double reactionSeconds = 0.0;  // delays waited out before acting
    double handSeconds = 0.0;      // fingers on the screen: taps held, drags travelled
};

// The self-playing child: follows the hints like a young player. After a reaction time it
// taps the hinted (or the one advancing) button, or picks up a draggable object and brings
// it to where the hint arrow shows, and now and then, if told to, makes a mistake: drops an
// object short, taps a disabled button or empty space, or presses the back key.
class Autoplay final : public InputDriver {
  public:
    // How long a tap keeps the finger down.
    static constexpr double kTapSeconds = 0.1;

    explicit Autoplay(AutoplaySettings settings);
    void beforeFrame(Engine& engine) override;

    const AutoplayStats& stats() const { return stats_; }

  private:
    enum class Mistake { DropShort, TapDisabled, TapEmpty, BackKey };

    void act(Engine& engine, const Intent& intent);
    void makeMistake(Engine& engine, const Intent& intent);
    void tapAt(Engine& engine, Vec2 world);
    void startDrag(Engine& engine, GameObject& object, std::optional<float> dropShort,
                   bool mistake = false);
    void abandonGestures(Engine& engine);

    AutoplaySettings settings_;
    Random random_;
    ReactionClock clock_;
    AutoplayStats stats_;
    int sceneIndex_ = -1;
    int tapFramesLeft_ = 0;
    std::optional<DragGesture> drag_;
    bool dragIsMistake_ = false;
    DropCounts dropped_;
    SortingByLook looks_;
};

}  // namespace spud
