#include "frame/register_frame.h"

#include "platform/component_registry.h"

void registerFrameComponents(spud::ComponentRegistry& registry) {
    (void)registry;
}
