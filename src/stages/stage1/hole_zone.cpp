#include "stages/stage1/hole_zone.h"

#include "platform/core/scene.h"

namespace spud {

Vec3 holeLocal(const Scene& scene, int n) {
    const GameObject* hole = scene.find("dig", n);
    // A missing hole yields the origin, so callers' offsets then count from (0, 0).
    return hole ? hole->localPosition() : Vec3(0.0f);
}

}  // namespace spud
