// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace spud::sdl {

// The pixels a drawn frame wrote, by kind of work: filled with the background colour, copied
// from opaque art, and blended (translucent copies, quads, particles); and the art it had to
// rasterise on the spot.
struct PixelWork {
    double cleared = 0.0;
    double copied = 0.0;
    double blended = 0.0;
    // Of the copied and blended pixels, those stretched from art of another size and those
    // tinted on the way (both dearer than a plain copy or blend with the software renderer).
    double scaled = 0.0;
    double tinted = 0.0;
    // Rasters made while drawing the frame (art the frame needed and nothing had made yet).
    std::size_t madeOnTheSpot = 0;
};

}  // namespace spud::sdl
