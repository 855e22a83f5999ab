#pragma once

namespace spud {

class GameObject;

// The drag handles this stage puts on its tools: `s1_Drag1` on the shovel, `s1_Drag2` on the
// watering can. Each hole gets a fresh handle; the hole's zone takes it away again.
void addShovelHandle(GameObject& showel);
void removeShovelHandle(GameObject& showel);
void addCanHandle(GameObject& can);
void removeCanHandle(GameObject& can);

}  // namespace spud
