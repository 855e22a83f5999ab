#include "stages/stage1/hole_zone.h"

#include "platform/collider.h"
#include "platform/scene.h"
#include "stages/stage1/scene1.h"

namespace spud {

void takeHole(GameObject& hole) {
    if (auto* box = hole.get<BoxCollider>()) box->setEnabled(false);
    hole.setTag("Untagged");
}

Vec3 holeLocal(const Scene& scene, int n) {
    const GameObject* hole = scene.find("dig", n);
    return hole ? hole->localPosition() : Vec3(0.0f);
}

void callStage(Scene& scene, std::string_view step) {
    if (GameObject* holder = scene.find("scene1"))
        if (auto* stage = holder->get<scene1>()) stage->invoke(step, StepVia::Direct);
}

}  // namespace spud
