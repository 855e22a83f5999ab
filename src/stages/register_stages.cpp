#include "stages/register_stages.h"

#include "platform/component_registry.h"

void registerStageComponents(spud::ComponentRegistry& registry) { (void)registry; }
