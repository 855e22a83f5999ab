// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Vector and matrix types used across the engine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace spud {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Mat4 = glm::mat4;
using Quat = glm::quat;
}  // namespace spud
