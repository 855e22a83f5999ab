#pragma once

namespace spud {
class ComponentRegistry;
}

// Makes this module's component classes known to scene files.
void registerFrameComponents(spud::ComponentRegistry& registry);
