#include "platform/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage4/handles.h"

namespace spud {

void registerStage4(ComponentRegistry& registry) {
    registry.add<s4_Drag1>("s4_Drag1");
}

}  // namespace spud
