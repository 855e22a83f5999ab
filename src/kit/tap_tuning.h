// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

// The numbers of tap to pick, tap to place (see docs/kit.md).
struct TapTuning {
    // A press whose finger stays within this distance (world units) of where it went down,
    // until it lifts, is a tap: a third of the smallest target's width.
    static constexpr float kTapTravel = 0.15f;
    // The lifted item sways as a planted seedling does (the plant wobble, `ButtonEffect`):
    // this many degrees either side of its rest, at this many degrees a second.
    static constexpr float kWobbleDegrees = 5.0f;
    static constexpr float kWobbleSpeed = 45.0f;
};

}  // namespace spud
