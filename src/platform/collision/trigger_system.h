// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/collision/box_geometry.h"
#include "platform/core/math.h"

namespace spud {

class BoxCollider;
class GameObject;
class Scene;

// Recomputes, once a frame, which objects' enabled box colliders overlap (only pairs where at
// least one collider is a trigger count) and delivers leave, then enter and stay, to every
// live component of both objects, pairs in scene order. A collider enabled while already
// inside a zone enters; one disabled (or whose object goes inactive) leaves. Destroyed
// objects are forgotten without a leave.
class TriggerSystem {
  public:
    void update(Scene& scene);
    void forgetObject(std::uint64_t objectId);
    void clear();

    // Pairs of object ids currently overlapping, each as (earlier, later) in scene order of
    // the frame that found them.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& overlaps() const {
        return overlaps_;
    }

  private:
    struct Entry {
        WorldBox box;
        GameObject* object;
        bool trigger;
    };
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;

    void gather(Scene& scene);
    const Mat4& worldOf(const Scene& scene, const GameObject& object, std::size_t order);
    void findPairs();

    std::vector<Entry> entries_;
    std::vector<Mat4> worlds_;
    std::vector<bool> worldKnown_;
    // Bounds of an entry, kept compact for the sweep.
    struct Bounds {
        float minX, maxX, minY, maxY;  // the maxima already less the touching tolerance
        std::uint32_t entry;
        bool trigger;
    };
    std::vector<Bounds> sweep_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found_;  // entry indices, earlier first
    std::vector<IdPair> current_;
    std::vector<std::pair<GameObject*, GameObject*>> currentObjects_;
    std::vector<IdPair> currentKeys_;  // this frame's pairs as (smaller id, larger id), sorted
    std::vector<bool> entered_;
    std::vector<IdPair> overlaps_;      // last frame's pairs, in delivery order
    std::vector<IdPair> previousKeys_;  // the same as sorted keys
};

}  // namespace spud
