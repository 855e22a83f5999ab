#include "platform/trigger_system.h"

// Placeholder until trigger detection lands.
namespace spud {

void TriggerSystem::update(Scene&) {}
void TriggerSystem::forgetObject(std::uint64_t) {}

}  // namespace spud
