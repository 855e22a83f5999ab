#include "stages/register_stages.h"

#include "platform/component_registry.h"
#include "stages/stage1/scene1.h"
#include "stages/stage1/showel_collider.h"
#include "stages/stage1/water_collider.h"

void registerStageComponents(spud::ComponentRegistry& registry) {
    registry.add<spud::scene1>("scene1");
    registry.add<spud::ShowelCollider>("ShowelCollider");
    registry.add<spud::WaterCollider>("WaterCollider");
}
