// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/reaction_clock.h"

namespace spud {

bool ReactionClock::ready(double now) {
    if (!noticedAt_) {
        noticedAt_ = now;
        delay_ = random_.range(static_cast<float>(kShortest), static_cast<float>(kLongest));
    }
    // Frames are 1/60 s apart; a delay counts as served in the frame that reaches it.
    if (now + 1e-9 < *noticedAt_ + delay_) return false;
    totalWaited_ += now - *noticedAt_;
    noticedAt_.reset();
    return true;
}

}  // namespace spud
