#include "platform/component_registry.h"
#include "stages/register_stages.h"

namespace spud {

void registerStage3(ComponentRegistry& registry) {
    // This stage's controller is added here when its scene is built.
    (void)registry;
}

}  // namespace spud
