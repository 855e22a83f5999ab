// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/finger.h"

#include <gtest/gtest.h>

#include "platform/collision/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace spud::testing {

Vec2 Finger::centreOf(const std::string& objectName) const {
    const GameObject* object = engine_.scene().find(objectName);
    if (!object) {
        // ADD_FAILURE doesn't stop the test: it is marked failed but carries on with the returned
        // fallback point.
        ADD_FAILURE() << "no object \"" << objectName << "\" to put the finger on";
        return Vec2(0.0f);
    }
    if (const auto* box = object->get<BoxCollider>()) {
        const auto corners = box->worldCorners();
        return Vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }
    return Vec2(object->position());
}

}  // namespace spud::testing
