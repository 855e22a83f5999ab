// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace spud {

class BoxCollider;
class Component;
class Engine;
class GameObject;

// What a child can see on the screen: objects that are shown, the hint arrows, the buttons
// that answer a tap and the things that can be picked up. Built from what is drawn (active
// objects, sprite alpha, the camera's view) and from the pointer-facing components; it never
// looks inside a stage controller.
class ChildView {
  public:
    explicit ChildView(Engine& engine) : engine_(engine) {}

    // The world rectangle the camera shows (everything, when the scene has no camera).
    std::optional<ViewRect> worldView() const;
    bool inView(Vec2 world, float margin = 0.0f) const;

    // Active in the hierarchy, drawn with alpha above 0 (its own sprite, or for an object
    // without one a sprite below it) and at least partly inside the view.
    bool isVisible(const GameObject& object) const;

    // The hint arrows "Arrow", "Arrow1" ... "Arrow6" that are visible now.
    std::vector<GameObject*> hintArrows() const;
    // Visible objects whose button and box collider are both enabled, with the collider's
    // centre on screen.
    std::vector<GameObject*> tappableButtons() const;
    // Visible objects carrying a button that would not answer a tap now.
    std::vector<GameObject*> disabledButtons() const;
    // Visible objects carrying a drag handle and an enabled box collider, centre on screen.
    std::vector<GameObject*> draggables() const;

    // The arrow that hints the object: the nearest visible arrow just above it, or none.
    GameObject* arrowAbove(const GameObject& object, const std::vector<GameObject*>& arrows) const;
    // Where a finger would touch the object: the centre of its enabled box collider on screen,
    // or a point nearer a corner when something in front covers the centre; none when covered.
    std::optional<Vec2> touchPoint(const GameObject& object) const;
    // What an arrow at `point` points at: the nearest object just below it with an enabled
    // collider that is neither draggable nor a live button, leaving out `except` and everything
    // below it. Zones often have no sprite of their own, so it need not be drawn.
    GameObject* targetBelow(Vec2 point, const GameObject* except) const;
    // A point on the object's collider where no press would be taken: for tapping a disabled
    // button without reaching anything in front of it. None when every spot is covered.
    std::optional<Vec2> deadSpotOn(const GameObject& object) const;
    // True when no enabled collider of a pointer-handling object covers the point.
    bool isEmptySpace(Vec2 world) const;
    // True when something visible other than `except` and the hint arrows is drawn at the point.
    bool drawnAt(Vec2 world, const GameObject* except) const;

    Engine& engine() const { return engine_; }

  private:
    Engine& engine_;
};

// The object's enabled box collider, or null.
BoxCollider* enabledCollider(const GameObject& object);
// The object's live drag handle (any of the interaction kit's handles), or null.
Component* dragHandleOf(const GameObject& object);
// World centre of a collider.
Vec2 colliderCentre(const BoxCollider& collider);

}  // namespace spud
