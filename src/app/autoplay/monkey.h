// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/input/input_driver.h"

namespace spud {

// A stream of random input, like a phone's UI exerciser: taps, long presses, drags along
// random paths at random speeds, and back keys, with short random pauses. Half of the presses
// land on something that takes the finger, the rest anywhere on the screen. Like an exerciser
// that is kept inside the app under test, it never presses the buttons named in `keepAway`
// (by default the one that quits the game, the parent's home button, the grown-ups' corner and
// the hold of the grown-up gate, so it never gets past the gate).
class Monkey final : public InputDriver {
  public:
    explicit Monkey(std::uint32_t seed, std::vector<std::string> keepAway = {"yes", "parentHome",
                                                                             "corner", "gateHold"});
    void beforeFrame(Engine& engine) override;
    // Ends the gesture under way, so that another driver can take over.
    void liftFinger(Engine& engine);

    int events() const { return events_; }

  private:
    void startEvent(Engine& engine);
    bool pressPoint(Engine& engine, Vec2& world);
    bool keptAway(Engine& engine, Vec2 world) const;

    Random random_;
    std::vector<std::string> keepAway_;
    double nextEventAt_ = 0.0;
    bool fingerDown_ = false;
    int holdFrames_ = 0;
    std::vector<Vec2> path_;  // world points still to visit
    float speed_ = 0.0f;      // world units per second
    Vec2 finger_{0.0f};
    int sceneIndex_ = -1;
    int events_ = 0;
};

}  // namespace spud
