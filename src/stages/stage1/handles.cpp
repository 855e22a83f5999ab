#include "stages/stage1/handles.h"

#include "kit/stage_handles.h"
#include "platform/game_object.h"

namespace spud {

void addShovelHandle(GameObject& showel) {
    showel.add<s1_Drag1>();
}
void removeShovelHandle(GameObject& showel) {
    showel.removeAll<s1_Drag1>();
}
void addCanHandle(GameObject& can) {
    can.add<s1_Drag2>();
}
void removeCanHandle(GameObject& can) {
    can.removeAll<s1_Drag2>();
}

}  // namespace spud
