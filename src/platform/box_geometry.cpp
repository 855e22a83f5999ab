#include "platform/box_geometry.h"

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
    min_ = max_ = corners[0];
    for (const Vec2& c : corners) {
        min_ = glm::min(min_, c);
        max_ = glm::max(max_, c);
    }
    // Area of the parallelogram against the tolerance squared: a sliver thinner than the
    // tolerance has no inside worth reporting.
    const float longest = std::max(glm::length(u_), glm::length(v_));
    hasArea_ = std::abs(cross(u_, v_)) > kTolerance * std::max(longest, kTolerance);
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
    // Separating axes: the edge normals of both boxes (two per parallelogram).
    for (Vec2 edge : {u_, v_, other.u_, other.v_}) {
        const Vec2 normal(-edge.y, edge.x);
        if (separatedAlong(normal / glm::length(normal), other)) return false;
    }
    return true;
}

}  // namespace spud
