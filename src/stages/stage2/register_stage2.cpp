#include "platform/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage2/handles.h"

namespace spud {

void registerStage2(ComponentRegistry& registry) {
    registry.add<s2_Drag1>("s2_Drag1");
    registry.add<s2_Drag2>("s2_Drag2");
    registry.add<s2_Drag3>("s2_Drag3");
}

}  // namespace spud
