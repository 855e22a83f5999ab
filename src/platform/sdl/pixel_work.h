#pragma once

namespace spud::sdl {

// The pixels a drawn frame wrote, by kind of work: filled with the background colour, copied
// from opaque art, and blended (translucent copies, quads, particles).
struct PixelWork {
    double cleared = 0.0;
    double copied = 0.0;
    double blended = 0.0;
};

}  // namespace spud::sdl
