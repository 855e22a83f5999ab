// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace spud {

namespace {
// Rounding room for a pass that comes exactly when its step falls due.
constexpr double kEpsilon = 1e-9;
}  // namespace

void FrameClock::start(double now) {
    origin_ = now;
    planned_ = now;
    taken_ = 0;
}

long FrameClock::dueBy(double time) const {
    return static_cast<long>(std::floor((time - origin_) / frame_ + 0.5 + kEpsilon));
}

long FrameClock::stepsDue(double now) {
    long due = dueBy(now) - taken_;
    const long allowed = std::max(dueBy(planned_) - taken_, 0L) + maxCatchUp_;
    if (due > allowed) {
        // The stall's time is the player's, not the game's: the clock moves on past it.
        origin_ += static_cast<double>(due - allowed) * frame_;
        due = allowed;
    }
    due = std::max(due, 0L);
    taken_ += due;
    return due;
}

double FrameClock::dueTime(long ahead) const {
    return origin_ + (static_cast<double>(taken_ + ahead) + 0.5) * frame_;
}

void FrameClock::resume(double now) {
    // The next step (number taken_ + 1) falls due one frame from now.
    origin_ = now + frame_ - (static_cast<double>(taken_) + 0.5) * frame_;
    planned_ = now;
}

}  // namespace spud
