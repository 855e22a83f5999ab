// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <vector>

#include "frontend/sdl/pixel_work.h"

namespace spud {

// A yardstick for drawing speed on this machine: the seconds a plain loop takes to do `work`
// in a width x height 32-bit picture (fill the cleared pixels, copy the opaque ones, blend the
// translucent ones), for each of `passes` passes after one that warms the caches. Their mean
// divides frame times so that they compare across machines; their spread is what the machine
// itself adds to the spread of frame times, since every pass does the same work.
std::vector<double> yardstickPasses(const sdl::PixelWork& work, int width, int height, int passes);

}  // namespace spud
