#pragma once
#include <string_view>

#include "platform/math.h"

namespace spud {

class GameObject;
class Scene;

// What the shovel's and the can's zones share.

// A hole is worked once: its collider goes off and it loses the tag the zones look for.
void takeHole(GameObject& hole);
// Local position of "dig" + n; the holes share one frame with the tools.
Vec3 holeLocal(const Scene& scene, int n);
// Calls a step of the stage controller on the object "scene1" (skipped when it is missing).
void callStage(Scene& scene, std::string_view step);

}  // namespace spud
