// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

// Turns wall time into the game's fixed steps. Step k (counted from the start) falls due half a
// frame before k frame times have passed, so the game time stays within half a frame of the
// wall clock over any length of run, and a pass that comes up to half a frame early or late
// (vsync jitter, a timer's overshoot) neither skips nor doubles a step. Time the loop did not
// mean to spend (a stall: a window dragged, a laptop asleep) is caught up only to
// `maxCatchUp` steps past when the loop meant to be back; the rest is dropped.
class FrameClock {
  public:
    FrameClock(double frameTime, int maxCatchUp) : frame_(frameTime), maxCatchUp_(maxCatchUp) {}

    // The clock starts at `now`: the first step falls due half a frame later.
    void start(double now);
    // The loop means to be back at wall time `wake`: the steps due by then are owed in full,
    // however long the wait (a scene at rest sleeps through frames that change nothing).
    void plan(double wake) { planned_ = wake; }
    // The steps due at `now`, counted as taken; a stall's excess is dropped first.
    long stepsDue(double now);
    // The wall time at which the step `ahead` steps after the next one falls due.
    double dueTime(long ahead = 0) const;
    // The game was held (a hidden window): what passed until now is not the game's, and the
    // next step falls due a frame from now.
    void resume(double now);

    long taken() const { return taken_; }
    double frameTime() const { return frame_; }

  private:
    // Steps due by `time` since the start, taken or not.
    long dueBy(double time) const;

    double frame_;
    int maxCatchUp_;
    double origin_ = 0.0;
    double planned_ = 0.0;
    long taken_ = 0;
};

}  // namespace spud
