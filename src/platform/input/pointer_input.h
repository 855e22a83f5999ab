// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace spud {

class Component;
class Engine;
class GameObject;
class Scene;

// One-finger pointer and the back key. The front end or an input script feeds raw events
// between frames; dispatch() turns them into a press, drag steps and a release on the
// front-most pointer-handling object under the finger.
//
// - Press: the finger goes down on an enabled collider of an object carrying a live
//   pointer-handling component (drag handle, button, turn knob). Among several, the highest
//   sorting order wins; on equal orders the one later in scene order (drawn on top).
//   Colliders without a handler (trigger zones) never take a press.
// - Drag step: every frame after the press frame while the finger stays down, moving or not.
// - Release: the frame the finger lifts, delivered to the pressed object wherever the finger is.
// - One finger at a time: other fingers are ignored until the tracked one lifts.
// - The gesture belongs to the handlers that took the press. If at the end of a frame none of
//   them is live any more, or the object has no enabled collider left (or is destroyed), the
//   gesture ends: no further drag step, no release. A handler added meanwhile takes no part.
// A finger that goes down and up between two frames still gets its press in one frame and
// its release in the next; one that moves and lifts between two frames gets a drag step to the
// point it lifted at in one frame and its release in the next.
// Hears every accepted press before it reaches the object under the finger: an item lifted
// by a tap waits for the tap that puts it somewhere. `target` is the object the press would go
// to (null when none). Returning true keeps the press from that object (it is still traced).
class PressWatcher {
  public:
    virtual bool onAnyPress(Vec2 world, GameObject* target) = 0;

  protected:
    ~PressWatcher() = default;
};

class PointerInput {
  public:
    using FingerId = std::int64_t;
    static constexpr FingerId kMouse = 0;

    // Raw input, in screen pixels from the top-left of the viewport.
    void fingerDown(Vec2 screen, FingerId finger = kMouse);
    void fingerMove(Vec2 screen, FingerId finger = kMouse);
    void fingerUp(FingerId finger = kMouse);
    void backKeyReleased();

    // The pointer's screen position as of this frame's dispatch.
    Vec2 screenPosition() const { return screen_; }
    bool fingerIsDown() const { return down_; }
    // No finger down, no gesture, nothing waiting to be dispatched: the next frame gets no
    // input unless some arrives.
    bool idle() const {
        return queue_.empty() && !rawDown_ && !down_ && !gesture_ && !backPending_ &&
               !backReleased_;
    }
    // True during the frame in which the back key was released.
    bool backReleasedThisFrame() const { return backReleased_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    // The object the current gesture belongs to, or null.
    GameObject* pressedObject() const;

    // One watcher at a time, a live component of the running scene; a new one replaces the
    // old. It is asked only while it is live, and forgotten when its object goes.
    void watchPresses(Component& watcherComponent, PressWatcher& watcher);
    void stopWatchingPresses(const Component& watcherComponent);
    bool watchingPresses(const Component& watcherComponent) const {
        return watcherComponent_ == &watcherComponent;
    }

    // Frame phase: back key, press, release and drag steps.
    void dispatch(Engine& engine);
    // End of frame: clears this frame's flags and ends gestures whose handler has gone.
    void endFrame(Engine& engine);
    void forgetObject(std::uint64_t objectId);

    // The object a press at this world point would go to, or null.
    static GameObject* objectAt(const Scene& scene, Vec2 world);
    // Carries a live pointer-handling component and a live collider.
    static bool takesPresses(const GameObject& object);
    // The draw order used for picking: the sprite's, else the text's, else 0.
    static int sortingOrderOf(const GameObject& object);

  private:
    struct RawEvent {
        enum class Kind { Down, Move, Up } kind;
        Vec2 screen;
    };

    void press(Engine& engine);
    void release(Engine& engine);
    void drag(Engine& engine);
    void endGesture();
    bool inGesture(const Component& handler) const;
    bool gestureHandlerLive(const GameObject& object) const;
    // The watcher if it is still live in the scene; otherwise it is forgotten.
    PressWatcher* liveWatcher(const Scene& scene);
    void forgetWatcher();

    std::vector<RawEvent> queue_;
    // The finger the raw events follow (filtering happens as they arrive).
    bool rawDown_ = false;
    FingerId rawFinger_ = kMouse;
    // State as dispatched.
    Vec2 screen_{0.0f, 0.0f};
    bool down_ = false;
    bool backPending_ = false;
    bool backReleased_ = false;
    bool cursorVisible_ = true;
    bool gesture_ = false;
    // The finger moved after the gesture's last press or drag step.
    bool movedSinceStep_ = false;
    std::uint64_t pressedId_ = 0;
    // The handlers that took the press (compared by address only, never called through).
    std::vector<const Component*> handlers_;
    const Scene* scene_ = nullptr;
    // The press watcher, checked for life through its object's id before each call.
    Component* watcherComponent_ = nullptr;
    PressWatcher* watcher_ = nullptr;
    std::uint64_t watcherObjectId_ = 0;
};

}  // namespace spud
