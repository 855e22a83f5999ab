// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tween/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/calm_motion.h"
#include "platform/tween/tween_motion.h"

namespace spud {

namespace {

// Waiting and elapsed times are sums of frame steps; the tolerance keeps "after 1 s" on the
// 60th frame, as for timed calls.
constexpr double kTolerance = 1e-6;
// Completions that keep starting tweens which end at once would never let the frame finish.
constexpr int kMaxCompletionRounds = 1000;
constexpr std::int32_t kNone = -1;

enum class Phase : std::uint8_t { Free, Waiting, Running, Ending, Dead };

struct Tween {
    TweenRequest request;
    Controller* requester = nullptr;
    std::uint64_t objectId = 0;
    std::uint64_t sequence = 0;
    std::uint64_t startedInRound = 0;
    double waited = 0.0;
    double elapsed = 0.0;
    double duration = 0.0;
    TweenMotion motion;
    Phase phase = Phase::Free;
    bool paused = false;
    // Requested since the last tween phase: no time has passed for it yet.
    bool fresh = true;
};

// Per object: the running tween of each kind (at most one) and how many are alive.
struct ObjectTweens {
    std::array<std::int32_t, 3> running{kNone, kNone, kNone};
    std::uint32_t alive = 0;
};

// A requester being removed, or on an object being destroyed, takes no more completions.
bool leaving(const Controller* requester) {
    return requester && (requester->removalPending() || requester->gameObject().destroyPending());
}

std::size_t kindIndex(TweenKind kind) {
    return static_cast<std::size_t>(kind);
}

bool finiteAndNotNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

std::string describe(const GameObject& object, const TweenRequest& request) {
    static constexpr const char* kKinds[] = {"move", "scale", "rotate"};
    return std::string(kKinds[kindIndex(request.kind)]) + " tween on \"" + object.name() + "\"";
}

// Why a request cannot run, or empty when it can.
std::string fault(const GameObject& object, const TweenRequest& request,
                  const Controller* requester) {
    if (request.bySpeed && !(std::isfinite(request.timeOrSpeed) && request.timeOrSpeed > 0.0f))
        return describe(object, request) + ": speed must be a positive number";
    if (!request.bySpeed && !finiteAndNotNegative(request.timeOrSpeed))
        return describe(object, request) + ": time must be zero or more seconds";
    if (!finiteAndNotNegative(request.delay))
        return describe(object, request) + ": delay must be zero or more seconds";
    for (const auto& axis : {request.x, request.y, request.z})
        if (axis && !std::isfinite(*axis))
            return describe(object, request) + ": target is not a number";
    if (!request.onComplete.empty() && requester == nullptr)
        return describe(object, request) + " names the completion step \"" + request.onComplete +
               "\" but has no controller to run it on";
    return {};
}

}  // namespace

struct TweenEngine::Impl {
    // Tweens live in pooled slots so that steady requests (the same request every frame)
    // reuse storage instead of allocating. Slots are addressed by index.
    std::vector<Tween> pool;
    std::vector<std::uint32_t> freeSlots;
    // Slots ended since the last tidy-up; freed once no list refers to them any more.
    std::vector<std::uint32_t> dead;
    std::vector<std::uint32_t> waiting;  // request order
    std::vector<std::uint32_t> running;  // start order
    std::vector<std::uint32_t> ending;   // ended in this phase, completions not yet run
    std::vector<std::uint32_t> firing;
    std::string firingStep;
    std::unordered_map<std::uint64_t, ObjectTweens> objects;
    bool calm = false;
    // The controllers that have asked for tweens since the last scene load (a handful), so
    // that removing any other component skips the scan.
    std::vector<const Controller*> requesters;
    std::uint64_t nextSequence = 0;
    // Rounds of starts within tween phases; a tween started in the current one does not advance.
    std::uint64_t round = 0;
    std::uint64_t generation = 0;
    std::uint64_t transitions = 0;
    std::size_t alive = 0;

    // The object's scale tween if it is running now (not waiting, not paused).
    const Tween* runningScale(const GameObject& object) const {
        const auto it = objects.find(object.id());
        if (it == objects.end()) return nullptr;
        const std::int32_t slot = it->second.running[kindIndex(TweenKind::Scale)];
        if (slot == kNone) return nullptr;
        const Tween& t = pool[static_cast<std::size_t>(slot)];
        return t.phase == Phase::Running && !t.paused ? &t : nullptr;
    }

    std::uint32_t allocate() {
        if (!freeSlots.empty()) {
            const std::uint32_t slot = freeSlots.back();
            freeSlots.pop_back();
            return slot;
        }
        pool.emplace_back();
        return static_cast<std::uint32_t>(pool.size() - 1);
    }

    void noteRequester(const Controller* requester) {
        if (requester &&
            std::find(requesters.begin(), requesters.end(), requester) == requesters.end())
            requesters.push_back(requester);
    }

    // Ends a waiting or running tween without its completion.
    void kill(std::uint32_t slot) {
        Tween& t = pool[slot];
        if (t.phase != Phase::Waiting && t.phase != Phase::Running) return;
        leave(slot);
        t.phase = Phase::Dead;
        dead.push_back(slot);
    }

    // Takes a waiting or running tween off its object's books.
    void leave(std::uint32_t slot) {
        Tween& t = pool[slot];
        auto it = objects.find(t.objectId);
        if (it != objects.end()) {
            auto& runningOfKind = it->second.running[kindIndex(t.request.kind)];
            if (runningOfKind == static_cast<std::int32_t>(slot)) runningOfKind = kNone;
            --it->second.alive;
        }
        --alive;
    }

    void end(std::uint32_t slot) {
        ++transitions;
        leave(slot);
        pool[slot].phase = Phase::Ending;
        ending.push_back(slot);
    }

    // A waiting tween whose delay has passed: meets the running one of its kind, then starts.
    void start(std::uint32_t slot, GameObject& object) {
        Tween& t = pool[slot];
        auto& runningOfKind = objects[t.objectId].running[kindIndex(t.request.kind)];
        if (runningOfKind != kNone) {
            const Tween& current = pool[static_cast<std::size_t>(runningOfKind)];
            if (current.requester == t.requester && current.request == t.request) {
                kill(slot);
                return;
            }
            kill(static_cast<std::uint32_t>(runningOfKind));
        }
        runningOfKind = static_cast<std::int32_t>(slot);
        ++transitions;
        t.phase = Phase::Running;
        t.startedInRound = round;
        t.elapsed = 0.0;
        t.motion = beginMotion(object, t.request);
        t.duration =
            t.request.bySpeed ? t.motion.distance() / t.request.timeOrSpeed : t.request.timeOrSpeed;
        // Calm motion takes the same time over a gentler way.
        if (calm) t.motion = calmed(t.motion, t.request.loop);
        running.push_back(slot);
        if (t.duration <= kTolerance) {
            // Nothing to wait for: the target is reached in this frame.
            finishMotion(object, t.motion);
            if (t.request.loop == LoopMode::None) end(slot);
        }
    }

    // The object or the requester of a tween is going: true when the tween was ended.
    bool orphaned(std::uint32_t slot, GameObject* object) {
        const Tween& t = pool[slot];
        if (object && !object->destroyPending() && !leaving(t.requester)) return false;
        kill(slot);
        return true;
    }

    void startDue(Scene& scene, float dt, bool timePasses) {
        for (std::size_t k = 0; k < waiting.size(); ++k) {
            const std::uint32_t slot = waiting[k];
            Tween& t = pool[slot];
            if (t.phase != Phase::Waiting) continue;
            GameObject* object = scene.byId(t.objectId);
            if (orphaned(slot, object)) continue;
            const bool fresh = t.fresh;
            t.fresh = false;
            if (t.paused) continue;
            if (!fresh && timePasses) t.waited += dt;
            if (t.waited + kTolerance >= t.request.delay) start(slot, *object);
        }
    }

    void advanceRunning(Scene& scene, float dt) {
        for (std::size_t k = 0; k < running.size(); ++k) {
            const std::uint32_t slot = running[k];
            Tween& t = pool[slot];
            if (t.phase != Phase::Running || t.paused || t.startedInRound == round) continue;
            GameObject* object = scene.byId(t.objectId);
            if (orphaned(slot, object)) continue;
            if (t.duration <= kTolerance) continue;  // an endless tween with nothing to move
            t.elapsed += dt;
            const LoopMode loop = t.request.loop;
            if (loop == LoopMode::None) {
                if (t.elapsed + kTolerance >= t.duration) {
                    finishMotion(*object, t.motion);
                    end(slot);
                    continue;
                }
            } else {
                t.elapsed = wrapElapsed(loop, t.elapsed, t.duration, kTolerance);
            }
            applyMotion(*object, t.motion,
                        applyEase(t.request.ease, curvePosition(loop, t.elapsed, t.duration)));
        }
    }

    // Runs the completions of the tweens that ended, in request order. The steps may request
    // new tweens; those without delay start in this phase and may end at once themselves.
    void complete(Scene& scene) {
        const std::uint64_t startGeneration = generation;
        for (int rounds = 0; !ending.empty(); ++rounds) {
            if (rounds == kMaxCompletionRounds) {
                scene.engine().error(
                    "tween completions keep ending at once; the rest wait for the next frame");
                return;
            }
            std::sort(ending.begin(), ending.end(), [&](std::uint32_t a, std::uint32_t b) {
                return pool[a].sequence < pool[b].sequence;
            });
            firing.swap(ending);
            for (std::size_t k = 0; k < firing.size(); ++k) {
                const std::uint32_t slot = firing[k];
                Controller* requester = pool[slot].requester;
                // The step may request tweens (growing the pool), so the name is held aside.
                firingStep.swap(pool[slot].request.onComplete);
                if (requester && !firingStep.empty() && !leaving(requester))
                    requester->invoke(firingStep, StepVia::Tween);
                if (generation != startGeneration) return;  // the step replaced the whole scene
                firingStep.swap(pool[slot].request.onComplete);
                pool[slot].phase = Phase::Dead;
                dead.push_back(slot);
            }
            firing.clear();
            ++round;
            startDue(scene, 0.0f, false);
        }
    }

    // Drops ended slots from the lists and returns them to the pool.
    void tidy() {
        std::erase_if(waiting, [&](std::uint32_t s) { return pool[s].phase != Phase::Waiting; });
        std::erase_if(running, [&](std::uint32_t s) { return pool[s].phase != Phase::Running; });
        for (std::uint32_t slot : dead) {
            pool[slot].phase = Phase::Free;
            freeSlots.push_back(slot);
        }
        dead.clear();
    }

    template <class Match, class Action>
    void forEachAlive(Match match, Action action) {
        for (std::uint32_t slot : waiting)
            if (pool[slot].phase == Phase::Waiting && match(pool[slot])) action(slot, pool[slot]);
        for (std::uint32_t slot : running)
            if (pool[slot].phase == Phase::Running && match(pool[slot])) action(slot, pool[slot]);
    }

    // Tweens that ended in this phase but whose completion has not run yet lose it.
    template <class Match>
    void dropCompletions(Match match) {
        for (std::uint32_t slot : ending)
            if (match(pool[slot])) pool[slot].requester = nullptr;
    }

    void forEachOf(std::uint64_t objectId, auto action) {
        auto it = objects.find(objectId);
        if (it == objects.end() || it->second.alive == 0) return;
        forEachAlive([&](const Tween& t) { return t.objectId == objectId; }, action);
    }
};

TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {}
TweenEngine::~TweenEngine() = default;

void TweenEngine::request(GameObject& object, const TweenRequest& request, Controller* requester) {
    if (const std::string problem = fault(object, request, requester); !problem.empty()) {
        object.scene().engine().error(problem);
        return;
    }
    Impl& m = *impl_;
    const std::uint32_t slot = m.allocate();
    Tween& t = m.pool[slot];
    t.request = request;
    t.requester = requester;
    t.objectId = object.id();
    t.sequence = m.nextSequence++;
    t.waited = 0.0;
    t.elapsed = 0.0;
    t.duration = 0.0;
    t.phase = Phase::Waiting;
    t.paused = false;
    t.fresh = true;
    m.waiting.push_back(slot);
    ++m.objects[t.objectId].alive;
    ++m.alive;
    m.noteRequester(requester);
}

void TweenEngine::pause(const GameObject& object) {
    impl_->forEachOf(object.id(), [](std::uint32_t, Tween& t) { t.paused = true; });
}

void TweenEngine::resume(const GameObject& object) {
    impl_->forEachOf(object.id(), [](std::uint32_t, Tween& t) { t.paused = false; });
}

void TweenEngine::stop(const GameObject& object) {
    impl_->forEachOf(object.id(), [&](std::uint32_t slot, Tween&) { impl_->kill(slot); });
}

void TweenEngine::advance(Scene& scene, float dt) {
    Impl& m = *impl_;
    ++m.round;
    m.startDue(scene, dt, true);
    m.advanceRunning(scene, dt);
    m.complete(scene);
    m.tidy();
}

void TweenEngine::forgetObject(std::uint64_t objectId) {
    impl_->forEachOf(objectId, [&](std::uint32_t slot, Tween&) { impl_->kill(slot); });
    impl_->dropCompletions([&](const Tween& t) { return t.objectId == objectId; });
    impl_->objects.erase(objectId);
}

void TweenEngine::forgetRequester(const Component* requester) {
    Impl& m = *impl_;
    auto known = std::find(m.requesters.begin(), m.requesters.end(), requester);
    if (known == m.requesters.end()) return;
    m.requesters.erase(known);
    const auto byRequester = [&](const Tween& t) { return t.requester == requester; };
    m.forEachAlive(byRequester, [&](std::uint32_t slot, Tween&) { m.kill(slot); });
    m.dropCompletions(byRequester);
}

void TweenEngine::clear() {
    Impl& m = *impl_;
    m.pool.clear();
    m.freeSlots.clear();
    m.dead.clear();
    m.waiting.clear();
    m.running.clear();
    m.ending.clear();
    m.firing.clear();
    m.objects.clear();
    m.requesters.clear();
    m.alive = 0;
    ++m.generation;
}

void TweenEngine::setCalm(bool calm) {
    impl_->calm = calm;
}

std::size_t TweenEngine::count() const {
    return impl_->alive;
}

std::optional<double> TweenEngine::untilChange() const {
    std::optional<double> soonest;
    for (std::uint32_t slot : impl_->running) {
        const Tween& t = impl_->pool[slot];
        // An endless tween with nothing to move never changes anything.
        if (t.phase == Phase::Running && !t.paused && t.duration > kTolerance) return 0.0;
    }
    for (std::uint32_t slot : impl_->waiting) {
        const Tween& t = impl_->pool[slot];
        if (t.phase != Phase::Waiting || t.paused) continue;
        const double left = std::max(0.0, static_cast<double>(t.request.delay) - t.waited);
        if (!soonest || left < *soonest) soonest = left;
    }
    return soonest;
}

std::uint64_t TweenEngine::transitions() const {
    return impl_->transitions;
}

bool TweenEngine::isTweening(const GameObject& object) const {
    auto it = impl_->objects.find(object.id());
    return it != impl_->objects.end() && it->second.alive > 0;
}

bool TweenEngine::resizing(const GameObject& object) const {
    return impl_->runningScale(object) != nullptr;
}

std::optional<Vec3> TweenEngine::scaleTarget(const GameObject& object) const {
    const Tween* running = impl_->runningScale(object);
    if (!running || running->request.loop != LoopMode::None) return std::nullopt;
    const Tween& t = *running;
    Vec3 target = object.localScale();
    for (int axis = 0; axis < 3; ++axis)
        if (t.motion.axes[static_cast<std::size_t>(axis)]) target[axis] = t.motion.to[axis];
    return target;
}

}  // namespace spud
