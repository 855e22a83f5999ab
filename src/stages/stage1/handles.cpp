#include "stages/stage1/handles.h"

#include <memory>
#include <string_view>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace spud {

namespace {

constexpr std::string_view kShovelHandle = "s1_Drag1";
constexpr std::string_view kCanHandle = "s1_Drag2";

void addByName(GameObject& object, std::string_view className) {
    object.attach(object.scene().engine().registry().create(std::string(className)));
}

void removeByName(GameObject& object, std::string_view className) {
    for (const auto& c : object.components())
        if (c->className() == className) object.remove(*c);
}

}  // namespace

void addShovelHandle(GameObject& showel) {
    addByName(showel, kShovelHandle);
}
void removeShovelHandle(GameObject& showel) {
    removeByName(showel, kShovelHandle);
}
void addCanHandle(GameObject& can) {
    addByName(can, kCanHandle);
}
void removeCanHandle(GameObject& can) {
    removeByName(can, kCanHandle);
}

}  // namespace spud
