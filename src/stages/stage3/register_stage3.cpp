/*
 * Makes the stage 3 controller known to the component registry by name.
 */
#include "platform/core/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage3/scene3.h"

namespace spud {

void registerStage3(ComponentRegistry& registry) {
    registry.add<scene3>("scene3");
}

}  // namespace spud
