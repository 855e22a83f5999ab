// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <optional>

#include "platform/core/random.h"

namespace spud {

// How long the child takes to act on something new: a delay drawn afresh, uniformly between
// kShortest and kLongest seconds, from the moment the child notices it. Draws come from the
// child's own generator, so the game's random numbers are the same with or without the child.
class ReactionClock {
  public:
    static constexpr double kShortest = 0.3;
    static constexpr double kLongest = 1.0;

    explicit ReactionClock(Random& random) : random_(random) {}

    // Something to act on is in sight at `now`; true once the child has taken its time.
    bool ready(double now);
    // Nothing to act on (or the child just acted): the next sighting starts a new delay.
    void reset() { noticedAt_.reset(); }
    bool waiting() const { return noticedAt_.has_value(); }
    // Sum of the delays the child has waited out, in seconds.
    double totalWaited() const { return totalWaited_; }

  private:
    Random& random_;
    std::optional<double> noticedAt_;
    double delay_ = 0.0;
    double totalWaited_ = 0.0;
};

}  // namespace spud
