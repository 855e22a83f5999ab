// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/listener_list.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/pointer_input.h"

namespace spud {

// What every drag handle does: on press it remembers where on the object the finger took
// hold, while dragged the object follows the finger in the plane z = 0, and on release the
// pointer cursor is made visible. Each moment ends by firing its listener list. Subclasses
// add their reactions through the three hooks.
//
// Tap to pick, tap to place: a press that lifts without the finger travelling (a tap) leaves
// the object lifted where it was, swaying, with the press reactions in force (the hint arrow
// over its target). The next tap decides: on the object again it is put down (sent home as a
// drop there would); on another pointer handler the object is put down and the press goes on
// to that one; anywhere else the object is dropped at the finger, its business end (the
// collider of a zone it carries, else its own) centred there, so a zone under the finger takes
// it and the drop reactions run as for a drag let go there. With the one-tap setting the
// object never follows the finger: a press lifts it at once.
class DragHandle : public Component, private PressWatcher {
  public:
    bool handlesPointer() const override { return true; }
    void onPress() final;
    void onDrag() final;
    void onRelease() final;
    void update() final;
    double restsUntil(double now) const final;

    // Lifted by a tap, waiting for the tap that puts it somewhere.
    bool lifted() const { return lifted_; }

    ListenerList::Token subscribeActionDown(ListenerList::Listener l) {
        return actionDown_.subscribe(std::move(l));
    }
    void unsubscribeActionDown(ListenerList::Token t) { actionDown_.unsubscribe(t); }
    ListenerList::Token subscribeActionMove(ListenerList::Listener l) {
        return actionMove_.subscribe(std::move(l));
    }
    void unsubscribeActionMove(ListenerList::Token t) { actionMove_.unsubscribe(t); }
    ListenerList::Token subscribeActionUp(ListenerList::Listener l) {
        return actionUp_.subscribe(std::move(l));
    }
    void unsubscribeActionUp(ListenerList::Token t) { actionUp_.unsubscribe(t); }

  protected:
    virtual void pressReaction() {}
    // Runs right after the object moved in a drag step.
    virtual void dragReaction() {}
    virtual void releaseReaction() {}

    // The pointer's world point, converted at the depth of screenPoint_.
    Vec3 pointerWorld() const;

  private:
    bool onAnyPress(Vec2 world, GameObject* target) override;
    bool oneTap() const;
    void lift();
    // Ends the sway and the wait for the next tap, the object back at its rest angle.
    void settle();
    // The release half of a drop: cursor, reactions, listeners.
    void letGo();
    // Moves the object so its business end is centred on the point.
    void dropAt(Vec2 world);

    // Only its z is used, and nothing sets it: conversions are made at depth 0.
    Vec3 screenPoint_{0.0f};
    // Object position minus the pointer's world point, taken on press.
    Vec3 offset_{0.0f};
    // Where the finger went down, and how far from there it has been since.
    Vec3 pressedAt_{0.0f};
    float travelled_ = 0.0f;
    // Where the object was at the press, and its local angles: where a lifted object rests.
    Vec3 restPosition_{0.0f};
    Vec3 restAngles_{0.0f};
    bool lifted_ = false;
    // This gesture began on the object while it was lifted.
    bool pressedWhileLifted_ = false;
    // Dropped by a tap this frame: the release half runs once the zones have had their say.
    bool dropPending_ = false;
    int swayFrames_ = 0;
    ListenerList actionDown_;
    ListenerList actionMove_;
    ListenerList actionUp_;
};

// The bare mechanics, for scene data: follows the finger, no reactions.
class Drag final : public DragHandle {
  public:
    std::string_view className() const override { return "Drag"; }
};

}  // namespace spud
