#include "platform/component_registry.h"
#include "stages/register_stages.h"
#include "stages/stage7/handles.h"

namespace spud {

void registerStage7(ComponentRegistry& registry) {
    registry.add<s7_Drag1>("s7_Drag1");
}

}  // namespace spud
