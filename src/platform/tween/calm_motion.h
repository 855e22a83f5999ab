// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/tween/tween_motion.h"

namespace spud {

// Calm motion: how far tweens move when a grown-up asks for less motion. Every tween keeps
// the time it would have taken (a speed is turned into a duration from the full distance), so
// steps, completions and the trace come at the same moments; only the way there is gentler.
struct CalmMotion {
    // A turn of more than one whole turn keeps one, plus what is left over: the same end angle.
    static constexpr float kWholeTurnsKept = 1.0f;
    // Endless swings to and fro (sways, wobbles) go this share of their way.
    static constexpr float kSwayShare = 0.5f;
    // Endless pulses (a button growing and shrinking) grow this share of their way: the button
    // to press still pulses, gently.
    static constexpr float kPulseShare = 0.5f;
};

// The motion as calm motion makes it. Moves are left alone: a hint arrow bobs as it did.
TweenMotion calmed(const TweenMotion& motion, LoopMode loop);

}  // namespace spud
