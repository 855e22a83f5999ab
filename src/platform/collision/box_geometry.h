// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>

#include "platform/core/math.h"

namespace spud {

// A box as it lies in the world: a rectangle carried through rotation and scale, which makes
// it a parallelogram in the picture plane. Corners run c0, c1 = c0 + u, c2 = c0 + u + v, c3 = c0 +
// v.
class WorldBox {
  public:
    // Distances below this (world units, far below one pixel) count as zero, so that boxes
    // that only touch are not reported as overlapping because of rounding.
    static constexpr float kTolerance = 1e-5f;

    explicit WorldBox(const std::array<Vec2, 4>& corners);

    const std::array<Vec2, 4>& corners() const { return corners_; }
    Vec2 min() const { return min_; }
    Vec2 max() const { return max_; }
    Vec2 centre() const { return (corners_[0] + corners_[2]) * 0.5f; }
    // False for a box squashed flat (a zero size or scale, or turned edge-on).
    bool hasArea() const { return hasArea_; }

    // A point on the edge counts as inside; a flat box contains nothing.
    bool contains(Vec2 point) const;
    // True when the insides overlap; boxes that only touch along an edge or at a corner do not.
    bool overlaps(const WorldBox& other) const;
    // The bounding rectangles overlap (more than touching); a cheap first test.
    bool boundsOverlap(const WorldBox& other) const {
        return min_.x < other.max_.x - kTolerance && other.min_.x < max_.x - kTolerance &&
               min_.y < other.max_.y - kTolerance && other.min_.y < max_.y - kTolerance;
    }

  private:
    bool separatedAlong(Vec2 axis, const WorldBox& other) const;

    std::array<Vec2, 4> corners_;
    Vec2 min_, max_;
    Vec2 u_, v_;
    std::array<Vec2, 2> normals_;  // unit normals of the two edge directions
    bool hasArea_;
    bool axisAligned_;  // then the bounds are the box itself
};

}  // namespace spud
