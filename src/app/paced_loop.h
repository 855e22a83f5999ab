// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <iosfwd>

#include "app/frame_clock.h"
#include "app/runner.h"

namespace spud {

// What a window's event poll reported.
struct PassEvents {
    bool closed = false;      // the run ends with exit 0
    bool leaveAsked = false;  // a kiosk's close: the game decides
    bool resumed = false;     // shown again after being hidden
    bool redraw = false;      // exposed, resized or refocused: the picture is drawn again
};

// What the window loop drives: the clock, the wait, the events, the game's steps and the
// picture. The window mode gives SDL's; tests give their own, with a clock of their own.
class LoopHost {
  public:
    virtual ~LoopHost() = default;
    // Seconds on a monotonic clock.
    virtual double now() = 0;
    // Returns at wall time `wake`, or sooner once an event waits to be polled.
    virtual void waitUntil(double wake) = 0;
    virtual PassEvents poll() = 0;
    // A kiosk's close or Alt+F4: the grown-ups' gate decides.
    virtual void leave() = 0;
    virtual bool paused() = 0;
    // One simulation frame with its run-end rules.
    virtual RunEnd step() = 0;
    // The run-end rules alone (a stop signal), while no frames run.
    virtual RunEnd checkEnd() = 0;
    // Draws the frame; true when the picture changed (and was presented).
    virtual bool draw() = 0;
    // Window pixels presented so far (for the figures).
    virtual double presentedPixels() const { return 0.0; }
    // A script or the self-playing child gives input every frame.
    virtual bool drivenInput() = 0;
    // The game's clock: the next frame's game time and number, and when the next frame that
    // may change anything falls due (Engine::nextDeadline).
    virtual double gameTime() = 0;
    virtual long gameFrame() = 0;
    virtual double nextDeadline() = 0;
};

// How the loop went, counted from its start.
struct LoopCounts {
    double wall = 0.0;  // seconds since the start
    double game = 0.0;  // game seconds advanced in that time
    long steps = 0;
    long drawn = 0;       // frames drawn
    long presented = 0;   // of those, frames whose picture changed
    double pixels = 0.0;  // window pixels those frames presented
};

// The window's loop. Each pass waits until the next step falls due (or, when the last picture
// did not change and the game will not change anything before a later frame, until that
// frame, or input), runs the steps due by the wall clock, and draws. Steps owed from a wait
// run before the input that ended it is handed on, so the input lands in the frame of its own
// time. Returns the run's exit code. `stats`, when given, gets a line once the first picture
// is up, then a line a second and one at the end: wall and game seconds since the loop began,
// steps, frames drawn, frames presented.
int runPacedLoop(LoopHost& host, std::ostream* stats);

// The wake time of a loop at rest: the frame in which the game's `deadline` (game time) falls,
// for a game whose next frame is `nextFrame`; the next step's time when that is sooner, and
// no later than `longest` after `now` (so a stop signal is seen). Exposed for tests.
double restingWake(const FrameClock& clock, long nextFrame, double deadline, double now,
                   double longest);

}  // namespace spud
