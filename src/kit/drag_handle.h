// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/listener_list.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// What every drag handle does: on press it remembers where on the object the finger took
// hold, while dragged the object follows the finger in the plane z = 0, and on release the
// pointer cursor is made visible. Each moment ends by firing its listener list. Subclasses
// add their reactions through the three hooks.
class DragHandle : public Component {
  public:
    bool handlesPointer() const override { return true; }
    void onPress() final;
    void onDrag() final;
    void onRelease() final;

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
    // Only its z is used, and nothing sets it: conversions are made at depth 0.
    Vec3 screenPoint_{0.0f};
    // Object position minus the pointer's world point, taken on press.
    Vec3 offset_{0.0f};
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
