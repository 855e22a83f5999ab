// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"

#include <stdexcept>

#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "platform/input/screen_anchor.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/services/sound.h"

namespace spud {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& className) const {
    auto it = factories_.find(className);
    if (it == factories_.end())
        throw std::invalid_argument("unknown component class \"" + className + "\"");
    return it->second();
}

// factories_ is an ordered map, so the names come out sorted whatever the order of registration.
std::vector<std::string> ComponentRegistry::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

// A second call on the same registry only stores the same factories again.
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
