#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/easing.h"
#include "platform/math.h"

namespace spud {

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
    // Easing by name; an unknown name throws std::invalid_argument here, at the call site.
    TweenRequest& easing(std::string_view name) {
        ease = easeByName(name);
        return *this;
    }
    TweenRequest& looping(LoopMode mode) {
        loop = mode;
        return *this;
    }
    TweenRequest& then(std::string step) {
        onComplete = std::move(step);
        return *this;
    }
    bool operator==(const TweenRequest&) const = default;
};

// Runs every tween of the scene. See the frame order: tweens whose delay has passed start
// (and are compared with the running ones of the same kind), running ones advance, and
// completions fire in request order.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // `requester` receives the completion step (may be null when none is named).
    void request(GameObject& object, const TweenRequest& request, Controller* requester = nullptr);
    void pause(const GameObject& object);
    void resume(const GameObject& object);
    void stop(const GameObject& object);

    void advance(Scene& scene, float dt);
    // The object is gone: its tweens end without completions.
    void forgetObject(std::uint64_t objectId);
    void clear();

    std::size_t count() const;
    bool isTweening(const GameObject& object) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace spud
