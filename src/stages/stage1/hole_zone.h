#pragma once
#include "platform/core/math.h"

namespace spud {

class Scene;

// Local position of "dig" + n; the holes share one frame with the tools and the zones.
Vec3 holeLocal(const Scene& scene, int n);

}  // namespace spud
