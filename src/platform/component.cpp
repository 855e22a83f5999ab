/*
 * Gives a component access to its scene and engine through its owner, which must be set, and tells
 * whether it is live.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace spud {

Engine& Component::engine() const {
    return owner_->scene().engine();
}
Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isLive() const {
    return enabled_ && !removalPending_ && owner_ && !owner_->destroyPending() &&
           owner_->activeInHierarchy();
}

}  // namespace spud
