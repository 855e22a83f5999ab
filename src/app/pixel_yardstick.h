#pragma once
#include "platform/sdl/pixel_work.h"

namespace spud {

// A yardstick for drawing speed on this machine: the seconds a plain loop takes to do `work`
// in a width x height 32-bit picture (fill the cleared pixels, copy the opaque ones, blend the
// translucent ones), the mean of `repeats` passes. Frame times divided by it compare across
// machines.
double yardstickSeconds(const sdl::PixelWork& work, int width, int height, int repeats);

}  // namespace spud
