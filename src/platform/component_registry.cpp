/*
 * Creates components from class names by running the factory registered under each name.
 * registerPlatformComponents has to fill a registry before create can find the engine's own
 * classes, and classNames lists what has been added.
 */
#include "platform/component_registry.h"

#include <stdexcept>

#include "platform/animator.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/particles.h"
#include "platform/screen_anchor.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"

namespace spud {

// An unregistered name throws std::invalid_argument with the name quoted in the message.
std::unique_ptr<Component> ComponentRegistry::create(const std::string& className) const {
    auto it = factories_.find(className);
    if (it == factories_.end())
        throw std::invalid_argument("unknown component class \"" + className + "\"");
    return it->second();
}

std::vector<std::string> ComponentRegistry::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

// The strings are the keys create looks up, independent of the C++ type names.
void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<TiledSpriteRenderer>("TiledSpriteRenderer");
    registry.add<Animator>("Animator");
    registry.add<Sound>("Sound");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<Text>("Text");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<Button>("Button");
    registry.add<Camera>("Camera");
    registry.add<ScreenAnchor>("ScreenAnchor");
}

}  // namespace spud
