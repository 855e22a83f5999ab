// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/drag_gesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/autoplay/child_view.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

namespace {

// World units; movement through screen coordinates and floats may never land exactly on the goal.
constexpr float kReached = 0.02f;
// How long the finger keeps after one place before trying the next.
constexpr double kWaypointPatience = 3.0;
// The circles around the target: radii grow to kSearchRadius over kSearchTurns turns.
constexpr float kSearchRadius = 1.2f;
// Three turns of 8 points make 24 waypoints, 45 degrees apart, with the radius growing by 0.05 at
// each.
constexpr int kSearchTurns = 3;
constexpr int kSearchPointsPerTurn = 8;
constexpr std::size_t kMostTaggedVisits = 30;

// Takes the first descendant with an enabled collider in visiting order, never the object itself.
// The visit runs on to its end, so the test of part keeps later finds from replacing the first.
GameObject* workingPart(GameObject& object) {
    GameObject* part = nullptr;
    object.visit([&](GameObject& o) {
        if (!part && &o != &object && enabledCollider(o)) part = &o;
    });
    return part;
}

bool arrowShowing(const ChildView& view) {
    const GameObject* arrow = view.engine().scene().find("Arrow");
    return arrow && view.isVisible(*arrow);
}

}  // namespace

// Null counts as taken because an object that was destroyed can no longer be found by its id.
bool dragTaken(const GameObject* object) {
    return !object || object->destroyPending() || !object->activeInHierarchy() ||
           !dragHandleOf(*object) || !enabledCollider(*object);
}

DragGesture::DragGesture(GameObject& object, Vec2 grabWorld, std::optional<float> dropShort)
    : objectId_(object.id()), finger_(grabWorld), dropShort_(dropShort) {}

// When the part has gone or its collider is off, the object's own position stands in, so a drag
// can carry on.
Vec2 DragGesture::referencePoint(const ChildView& view, GameObject& object,
                                 Reference reference) const {
    if (reference == Reference::Part)
        if (GameObject* part = view.engine().scene().byId(partId_))
            if (const BoxCollider* collider = enabledCollider(*part))
                return colliderCentre(*collider);
    return Vec2(object.position());
}

void DragGesture::plan(const ChildView& view, GameObject& object) {
    planned_ = true;
    GameObject* arrow = view.engine().scene().find("Arrow");
    // Leaving the waypoints empty makes advance drop the object in this same frame.
    if (!arrow || !view.isVisible(*arrow)) return;  // nothing shows where to go: let go
    followsArrow_ = true;
    const Vec2 aim = Vec2(arrow->position());
    if (dropShort_) {
        const Vec2 from = Vec2(object.position());
        // With the object at (0, 0), the arrow at (4, 2) and a fraction of 0.5, the only waypoint
        // is (2, 1).
        waypoints_.push_back({Reference::Pivot, from + (aim - from) * *dropShort_});
        return;
    }
    Vec2 searchCentre = aim;
    Reference searchReference = Reference::Pivot;
    if (GameObject* part = workingPart(object)) partId_ = part->id();
    // The zone's centre is tried with the working part first, then the arrow's own position with
    // the pivot, since either may be what the game tests.
    if (const GameObject* target = view.targetBelow(aim, &object)) {
        searchCentre = colliderCentre(*enabledCollider(*target));
        searchReference = Reference::Part;
        waypoints_.push_back({Reference::Part, searchCentre});
    }
    waypoints_.push_back({Reference::Pivot, aim});
    const int points = kSearchTurns * kSearchPointsPerTurn;
    for (int i = 1; i <= points; ++i) {
        // Point 1 is at 45 degrees with radius 0.05, point 8 closes the first turn at 0.4 and
        // point 24 ends at 1.2. The minus before the sine makes the circle start downwards.
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSearchPointsPerTurn;
        const float radius = kSearchRadius * static_cast<float>(i) / points;
        waypoints_.push_back(
            {searchReference, searchCentre + radius * Vec2(std::cos(angle), -std::sin(angle))});
    }
    // Last, the working part goes over every tagged thing in sight, nearest first: a tool that
    // has to touch several items (a cutter passing over each potato) gets to all of them.
    std::vector<Vec2> tagged;
    for (const GameObject* o : view.engine().scene().objects()) {
        if (o == &object || object.isAncestorOf(*o) || o->tag() == "Untagged") continue;
        if (!view.isVisible(*o)) continue;
        const BoxCollider* collider = enabledCollider(*o);
        if (collider && view.inView(colliderCentre(*collider)))
            tagged.push_back(colliderCentre(*collider));
    }
    Vec2 from = searchCentre;
    // Each visit looks for the nearest one from the last place visited, not from the start, which
    // keeps the path short.
    for (std::size_t visits = 0; !tagged.empty() && visits < kMostTaggedVisits; ++visits) {
        const auto nearest = std::min_element(tagged.begin(), tagged.end(), [&](Vec2 a, Vec2 b) {
            return glm::length(a - from) < glm::length(b - from);
        });
        from = *nearest;
        waypoints_.push_back({Reference::Part, from});
        tagged.erase(nearest);
    }
}

void DragGesture::moveFinger(Engine& engine, Vec2 world) {
    finger_ = world;
    const Vec3 screen = engine.worldToScreen(Vec3(world, 0.0f));
    engine.pointer().fingerMove(Vec2(screen));
}

DragGesture::Outcome DragGesture::letGo(Engine& engine, Outcome outcome) {
    engine.pointer().fingerUp();
    return outcome;
}

DragGesture::Outcome DragGesture::advance(const ChildView& view) {
    Engine& engine = view.engine();
    GameObject* object = engine.scene().byId(objectId_);
    if (!pressed_) {
        pressed_ = true;
        const Vec3 screen = engine.worldToScreen(Vec3(finger_, 0.0f));
        engine.pointer().fingerDown(Vec2(screen));
        return Outcome::Going;
    }
    seconds_ += Engine::kFrameTime;
    // This must come before the object is dereferenced below, because dragTaken also covers null.
    if (dragTaken(object)) return letGo(engine, Outcome::Taken);
    // Something in front took the finger instead: the object will not follow.
    if (engine.pointer().pressedObject() != object) return letGo(engine, Outcome::Dropped);
    if (!planned_) plan(view, *object);
    // A drag meant to fall short is exempt, so that it still ends as Dropped if the arrow goes
    // out.
    if (followsArrow_ && !dropShort_ && !arrowShowing(view)) return letGo(engine, Outcome::Taken);

    while (next_ < waypoints_.size()) {
        const Waypoint& w = waypoints_[next_];
        // The gap is measured from the object, not from the finger, so it does not matter how far
        // from the pivot it was grabbed.
        const Vec2 gap = w.goal - referencePoint(view, *object, w.reference);
        const float length = glm::length(gap);
        // Patience covers goals the object cannot get to, such as when its movement is limited.
        // The loop then goes straight to the next waypoint without losing a frame.
        if (length <= kReached || waypointSeconds_ >= kWaypointPatience) {
            ++next_;
            waypointSeconds_ = 0.0;
            continue;
        }
        const float step = kFingerSpeed * Engine::kFrameTime;
        // With a gap of 2 and a step of 0.1 the finger moves by a twentieth of the gap; a gap
        // shorter than the step is covered whole, so it does not overshoot.
        moveFinger(engine, finger_ + (length <= step ? gap : gap * (step / length)));
        waypointSeconds_ += Engine::kFrameTime;
        return Outcome::Going;
    }
    return letGo(engine, Outcome::Dropped);
}

}  // namespace spud
