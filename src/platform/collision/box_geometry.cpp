// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collision/box_geometry.h"

#include <algorithm>
#include <cmath>

namespace spud {

namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

WorldBox::WorldBox(const std::array<Vec2, 4>& corners)
    : corners_(corners), u_(corners[1] - corners[0]), v_(corners[3] - corners[0]) {
    min_ = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    max_ = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    const float lengthU = glm::length(u_), lengthV = glm::length(v_);
    // Area of the parallelogram against the tolerance: a sliver thinner than the tolerance
    // has no inside worth reporting.
    const float longest = std::max(lengthU, lengthV);
    hasArea_ = std::abs(cross(u_, v_)) > kTolerance * std::max(longest, kTolerance);
    axisAligned_ = (u_.y == 0.0f && v_.x == 0.0f) || (u_.x == 0.0f && v_.y == 0.0f);
    normals_ = {Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f)};
    if (hasArea_) {
        normals_[0] = Vec2(-u_.y, u_.x) / lengthU;
        normals_[1] = Vec2(-v_.y, v_.x) / lengthV;
    }
}

bool WorldBox::contains(Vec2 point) const {
    if (!hasArea_) return false;
    // Solve point - c0 = s * u + t * v; inside when s and t both lie in [0, 1].
    const Vec2 d = point - corners_[0];
    const float det = cross(u_, v_);
    const float s = cross(d, v_) / det;
    const float t = cross(u_, d) / det;
    const float slackS = kTolerance / glm::length(u_);
    const float slackT = kTolerance / glm::length(v_);
    return s >= -slackS && s <= 1.0f + slackS && t >= -slackT && t <= 1.0f + slackT;
}

bool WorldBox::separatedAlong(Vec2 axis, const WorldBox& other) const {
    float minA = glm::dot(corners_[0], axis), maxA = minA;
    float minB = glm::dot(other.corners_[0], axis), maxB = minB;
    for (int i = 1; i < 4; ++i) {
        const float a = glm::dot(corners_[i], axis);
        const float b = glm::dot(other.corners_[i], axis);
        minA = std::min(minA, a);
        maxA = std::max(maxA, a);
        minB = std::min(minB, b);
        maxB = std::max(maxB, b);
    }
    return maxA - minB <= kTolerance || maxB - minA <= kTolerance;
}

bool WorldBox::overlaps(const WorldBox& other) const {
    if (!hasArea_ || !other.hasArea_ || !boundsOverlap(other)) return false;
    if (axisAligned_ && other.axisAligned_) return true;
    // Separating axes: the edge normals of both boxes (two per parallelogram).
    for (Vec2 axis : {normals_[0], normals_[1], other.normals_[0], other.normals_[1]})
        if (separatedAlong(axis, other)) return false;
    return true;
}

}  // namespace spud
