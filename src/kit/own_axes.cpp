// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/own_axes.h"

#include <glm/gtx/euler_angles.hpp>

#include "platform/core/game_object.h"

namespace spud {

Vec3 alongOwnAxes(const GameObject& object, Vec3 direction) {
    // Same order as the object tree: z first, then x, then y.
    const Vec3 r = glm::radians(object.eulerAngles());
    return Vec3(glm::eulerAngleYXZ(r.y, r.x, r.z) * glm::vec4(direction, 0.0f));
}

}  // namespace spud
