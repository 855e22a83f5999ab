// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component.h"

#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace spud {

Engine& Component::engine() const {
    return owner_->scene().engine();
}
Scene& Component::scene() const {
    return owner_->scene();
}

double Component::restsUntil(double) const {
    return std::numeric_limits<double>::infinity();
}

// owner_ is tested before it is dereferenced, so an unattached component is simply not live.
bool Component::isLive() const {
    return enabled_ && !removalPending_ && owner_ && !owner_->destroyPending() &&
           owner_->activeInHierarchy();
}

void reportEscaped(const Component& component, std::string_view moment, std::string_view step,
                   std::string_view what) {
    std::string where(moment);
    if (!step.empty()) where += " \"" + std::string(step) + "\"";
    component.engine().error(std::string(component.className()) + " (object \"" +
                             component.gameObject().name() + "\"): " + where +
                             " failed: " + std::string(what));
}

}  // namespace spud
