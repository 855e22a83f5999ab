#include "kit/register_kit.h"

#include "platform/component_registry.h"

void registerKitComponents(spud::ComponentRegistry& registry) { (void)registry; }
