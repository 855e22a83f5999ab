// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace spud {

class ChildView;
class Engine;
class GameObject;

// One press-drag-release of the child's finger on a draggable object. The first frame puts
// the finger down on the object; the next reads where the hint arrow "Arrow" went; then the
// finger travels at kFingerSpeed so that the object's working part (a collider it carries
// below it, such as a tool's blade, or else its own) reaches what the arrow points at, and
// circles there until a zone or the object's own placement takes it. When the arrow goes out
// while the object is still held (a zone acted on it and left it to the finger, like a
// colander that has scooped up the chips), that counts as taken too: it lets go, and the next
// press shows where to go next. It lets go elsewhere only when it runs out of places to try
// (last of all every tagged thing in sight), or when told to drop the object short.
class DragGesture {
  public:
    // World units per second, about a screen height a second.
    static constexpr float kFingerSpeed = 6.0f;

    enum class Outcome { Going, Taken, Dropped };

    // dropShort: let go this fraction of the way to the arrow (a mistake on purpose).
    DragGesture(GameObject& object, Vec2 grabWorld, std::optional<float> dropShort = std::nullopt);

    // Drives the finger for the coming frame.
    Outcome advance(const ChildView& view);
    double seconds() const { return seconds_; }
    std::uint64_t objectId() const { return objectId_; }

  private:
    enum class Reference { Pivot, Part };
    struct Waypoint {
        Reference reference;
        Vec2 goal;
    };

    void plan(const ChildView& view, GameObject& object);
    Vec2 referencePoint(const ChildView& view, GameObject& object, Reference reference) const;
    void moveFinger(Engine& engine, Vec2 world);
    Outcome letGo(Engine& engine, Outcome outcome);

    std::uint64_t objectId_;
    std::uint64_t partId_ = 0;
    Vec2 finger_;
    std::optional<float> dropShort_;
    bool pressed_ = false;
    bool planned_ = false;
    bool followsArrow_ = false;  // the plan was made from a visible "Arrow"
    std::vector<Waypoint> waypoints_;
    std::size_t next_ = 0;
    double waypointSeconds_ = 0.0;
    double seconds_ = 0.0;
};

// True once the object no longer takes the finger: its drag handle or its collider is gone.
bool dragTaken(const GameObject* object);

}  // namespace spud
