// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/step_name.h"
#include "platform/tween/easing.h"

namespace spud {

class Component;
class Controller;
class GameObject;
class Scene;

enum class TweenKind { Move, Scale, Rotate };
enum class LoopMode { None, Loop, PingPong };

// A timed change of an object's position (world), scale (local) or rotation (degrees).
// Only the axes given change. Either a duration or a speed (units or degrees per second,
// turned into a duration from the distance left when the tween starts).
struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    std::optional<float> x, y, z;
    bool bySpeed = false;
    float timeOrSpeed = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    LoopMode loop = LoopMode::None;
    std::string onComplete;

    static TweenRequest move() { return TweenRequest{}; }
    static TweenRequest scale() { return ofKind(TweenKind::Scale); }
    static TweenRequest rotate() { return ofKind(TweenKind::Rotate); }
    static TweenRequest ofKind(TweenKind k) {
        TweenRequest r;
        r.kind = k;
        return r;
    }
    TweenRequest& to(std::optional<float> tx, std::optional<float> ty = std::nullopt,
                     std::optional<float> tz = std::nullopt) {
        x = tx;
        y = ty;
        z = tz;
        return *this;
    }
    TweenRequest& time(float seconds) {
        bySpeed = false;
        timeOrSpeed = seconds;
        return *this;
    }
    TweenRequest& speed(float unitsPerSecond) {
        bySpeed = true;
        timeOrSpeed = unitsPerSecond;
        return *this;
    }
    TweenRequest& after(float seconds) {
        delay = seconds;
        return *this;
    }
    // Easing by name, checked while compiling (see EaseName).
    TweenRequest& easing(EaseName name) {
        ease = name.ease;
        return *this;
    }
    TweenRequest& easing(Ease curve) {
        ease = curve;
        return *this;
    }
    TweenRequest& looping(LoopMode mode) {
        loop = mode;
        return *this;
    }
    // The requester's step to call on completion, checked while compiling (see StepName).
    TweenRequest& then(StepName step) {
        onComplete = std::string(step.text());
        return *this;
    }
    bool operator==(const TweenRequest&) const = default;
};

// Runs every tween of the scene, once per frame in the tween phase, in this order:
//  1. waiting tweens whose delay has passed start, in request order: each reads its start
//     values from the object and meets the running tween of the same kind on that object;
//     a request identical to the running one (every field, completion name included, from
//     the same requester) is dropped, any other stops the running one and takes its place;
//  2. running tweens advance by dt (a tween started in this phase does not advance yet);
//  3. completions of the tweens that ended run in request order; tweens they request with
//     no delay start at once, in the same phase, so chains of steps lose no frame.
// Timing: frame n runs at game time n/60. A tween requested during the frame at time t starts
// in that frame's tween phase when it has no delay (or in the frame at t + delay) with elapsed
// time 0, and advances by dt in each later frame, so one of duration D completes in the frame
// at t + delay + D. Waiting and elapsed times are counted in frames of dt, never read from a
// clock, and compared with a tolerance of a microsecond.
// Endless tweens (loop, ping-pong) never complete. Pausing freezes both the delay and the
// progress; a paused tween still counts as running when a new request of its kind starts. Stopping,
// destroying the object, removing the requester or loading another scene ends tweens without their
// completions.
class TweenEngine {
  public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // `requester` receives the completion step (may be null when none is named). A request
    // that cannot run (speed not above 0, negative time or delay, a target that is not a
    // number, a completion with no requester) is reported as an engine error and dropped.
    void request(GameObject& object, const TweenRequest& request, Controller* requester = nullptr);
    void pause(const GameObject& object);
    void resume(const GameObject& object);
    void stop(const GameObject& object);

    void advance(Scene& scene, float dt);
    // The object is gone: its tweens end without completions.
    void forgetObject(std::uint64_t objectId);
    // The requesting component is going: the tweens it asked for end without completions.
    void forgetRequester(const Component* requester);
    void clear();
    // Calm motion (calm_motion.h) for tweens that start from now on.
    void setCalm(bool calm);

    // Tweens waiting out their delay or running.
    std::size_t count() const;
    // Game seconds until the tweens move anything on their own: 0 while one runs (not paused,
    // with something to move), else the least delay left of those waiting (not paused); none
    // when every tween is paused or there are none.
    std::optional<double> untilChange() const;
    // Tweens started or ended so far (a dropped repeat of the running one is neither).
    std::uint64_t transitions() const;
    bool isTweening(const GameObject& object) const;
    // The local scale the object's running one-shot scale tween ends at (the axes it leaves
    // alone as they are now): where a sprite growing or shrinking into place comes to rest.
    // None while no such tween runs (none, waiting, paused or endless).
    std::optional<Vec3> scaleTarget(const GameObject& object) const;
    // Whether a scale tween runs on the object now, one-shot or endless (not waiting out its
    // delay, not paused): its size changes from frame to frame.
    bool resizing(const GameObject& object) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace spud
