// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <exception>
#include <string_view>

namespace spud {

class Engine;
class GameObject;
class Scene;
class FieldReader;

// Base of everything an object carries. The frame loop calls the virtual moments:
// onCreated while the scene loads (or when added at run time), onStart once before the
// first frame, update each frame, the pointer moments for pointer handlers and the
// trigger moments for objects with colliders.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Class name as scene files and the trace spell it.
    virtual std::string_view className() const = 0;
    // Reads the component's fields from a scene file; unknown fields are refused by the reader.
    virtual void configure(FieldReader&) {}

    virtual void onCreated() {}
    virtual void onStart() {}
    virtual void update() {}
    // The player's language changed while the scene runs: what the component shows or plays
    // in words follows it (texts, voice clips).
    virtual void languageChanged() {}

    // Pointer handlers (drag handles, buttons, turn knobs) return true; only they take presses.
    virtual bool handlesPointer() const { return false; }
    virtual void onPress() {}
    virtual void onDrag() {}
    virtual void onRelease() {}

    // What the front end draws of it, or takes to draw (an animator's frames), so a frame
    // need not ask every component of every object for its type.
    enum class DrawRole { None, Sprite, TiledSprite, Text, Particles, Animator };
    virtual DrawRole drawRole() const { return DrawRole::None; }

    virtual void onTriggerEnter(GameObject&) {}
    virtual void onTriggerStay(GameObject&) {}
    virtual void onTriggerExit(GameObject&) {}

    // The game time until which this component's per-frame handler leaves everything as it is
    // while nothing else happens (no input, timed call or tween): `now` (the next frame's
    // time) while it animates on its own, a later time for a change it waits for, infinity
    // (the default) while it rests. Asked between frames by a loop that would rather sleep.
    virtual double restsUntil(double now) const;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // True once removal was asked for; the component goes at the end of the frame.
    bool removalPending() const { return removalPending_; }
    bool started() const { return started_; }
    // Enabled, not being removed, and its object active in the hierarchy.
    bool isLive() const;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool removalPending_ = false;
};

// The run-time error policy: an exception escaping a component's moment (or a controller's
// step, see Controller::invoke) is caught at the engine's call boundary and reported as an
// engine error naming the component, its object and the moment; the frame goes on.
void reportEscaped(const Component& component, std::string_view moment, std::string_view step,
                   std::string_view what);

// `step` names the step for a controller's steps (the moment is then "step"); the message is
// only put together when something escaped, so the guard costs nothing on the way through.
template <class Moment>
void runGuarded(Component& component, std::string_view moment, Moment&& call,
                std::string_view step = {}) {
    try {
        call();
    } catch (const std::exception& e) {
        reportEscaped(component, moment, step, e.what());
    } catch (...) {
        reportEscaped(component, moment, step, "an exception of unknown type");
    }
}

}  // namespace spud
