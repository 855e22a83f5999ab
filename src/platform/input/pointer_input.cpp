// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace spud {

namespace {

bool hasLiveHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->handlesPointer() && c->isLive()) return true;
    return false;
}

enum class Moment { Press, Drag, Release };

// Calls the moment on each live component of the object that `takesPart` admits, in
// component order; components added meanwhile wait for the next moment.
template <class Admit>
void deliver(GameObject& object, Moment moment, Admit takesPart) {
    // The count is fixed before the first call, and the loop goes by index because a handler may
    // add components and so reallocate the list. Liveness is tested just before each call, so a
    // handler switched off by an earlier one is skipped.
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *object.components()[i];
        if (!c.handlesPointer() || !c.isLive() || !takesPart(c)) continue;
        switch (moment) {
            case Moment::Press:
                runGuarded(c, "on press", [&c] { c.onPress(); });
                break;
            case Moment::Drag:
                runGuarded(c, "while dragged", [&c] { c.onDrag(); });
                break;
            case Moment::Release:
                runGuarded(c, "on release", [&c] { c.onRelease(); });
                break;
        }
    }
}

void emitPointer(Engine& engine, std::string_view kind, Vec2 screen, const GameObject* object) {
    const Vec3 world = engine.screenToWorld(Vec3(screen, 0.0f));
    engine.trace().emit(kind, [&](TraceEvent& e) {
        // Rounded to a millionth of a unit, as the clock is, so traces read plainly.
        e["x"] = std::round(world.x * 1e6) / 1e6;
        e["y"] = std::round(world.y * 1e6) / 1e6;
        e["object"] = object ? TraceEvent(object->name()) : TraceEvent(nullptr);
    });
}

}  // namespace

void PointerInput::fingerDown(Vec2 screen, FingerId finger) {
    // rawDown_ and rawFinger_ follow events as they arrive, while down_ follows them as dispatch
    // plays them, so the two can differ while events wait.
    if (rawDown_) return;  // a second finger, or a repeated down
    rawDown_ = true;
    rawFinger_ = finger;
    queue_.push_back({RawEvent::Kind::Down, screen});
}

void PointerInput::fingerMove(Vec2 screen, FingerId finger) {
    // The mouse moves while no button is down too; that only updates the position.
    if (rawDown_ ? finger != rawFinger_ : finger != kMouse) return;
    queue_.push_back({RawEvent::Kind::Move, screen});
}

void PointerInput::fingerUp(FingerId finger) {
    if (!rawDown_ || finger != rawFinger_) return;
    rawDown_ = false;
    // Carries no position: the release happens at the last position dispatched.
    queue_.push_back({RawEvent::Kind::Up, {}});
}

void PointerInput::backKeyReleased() {
    // A flag, not a count: several releases before one dispatch are seen as one.
    backPending_ = true;
}

// The object is looked up by id on each call, so no object pointer is kept between frames. Null
// when there is no gesture or before a scene has been set.
GameObject* PointerInput::pressedObject() const {
    return gesture_ && scene_ ? scene_->byId(pressedId_) : nullptr;
}

bool PointerInput::takesPresses(const GameObject& object) {
    return !object.destroyPending() && object.activeInHierarchy() && hasLiveHandler(object) &&
           liveColliderOf(object) != nullptr;
}

// A sprite takes precedence over a text on the same object; with neither, the order is 0.
int PointerInput::sortingOrderOf(const GameObject& object) {
    if (const Sprite* sprite = spriteOf(object)) return sprite->sortingOrder();
    if (const Text* text = object.get<Text>()) return text->sortingOrder();
    return 0;
}

GameObject* PointerInput::objectAt(const Scene& scene, Vec2 world) {
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (GameObject* object : scene.objects()) {
        if (!takesPresses(*object)) continue;
        bool hit = false;
        for (const auto& c : object->components())
            if (auto* collider = dynamic_cast<BoxCollider*>(c.get());
                collider && collider->isLive() && collider->containsWorldPoint(world)) {
                hit = true;
                break;
            }
        if (!hit) continue;
        const int order = sortingOrderOf(*object);
        // On equal orders the later object in the scene's list wins: with orders 0, 2, 2 the third
        // is taken. Testing best first lets an object with a negative order win when nothing else
        // is hit.
        if (!best || order >= bestOrder) {
            best = object;
            bestOrder = order;
        }
    }
    return best;
}

// Compares addresses only, so an entry of handlers_ is never dereferenced.
bool PointerInput::inGesture(const Component& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), &handler) != handlers_.end();
}

bool PointerInput::gestureHandlerLive(const GameObject& object) const {
    for (const auto& c : object.components())
        if (c->handlesPointer() && c->isLive() && inGesture(*c)) return true;
    return false;
}

void PointerInput::endGesture() {
    handlers_.clear();
    gesture_ = false;
    pressedId_ = 0;
}

void PointerInput::watchPresses(Component& watcherComponent, PressWatcher& watcher) {
    watcherComponent_ = &watcherComponent;
    watcher_ = &watcher;
    watcherObjectId_ = watcherComponent.gameObject().id();
}

void PointerInput::stopWatchingPresses(const Component& watcherComponent) {
    if (watcherComponent_ == &watcherComponent) forgetWatcher();
}

void PointerInput::forgetWatcher() {
    watcherComponent_ = nullptr;
    watcher_ = nullptr;
    watcherObjectId_ = 0;
}

PressWatcher* PointerInput::liveWatcher(const Scene& scene) {
    if (!watcher_) return nullptr;
    const GameObject* object = scene.byId(watcherObjectId_);
    bool live = false;
    if (object)
        for (const auto& c : object->components())
            if (c.get() == watcherComponent_) live = c->isLive();
    if (!live) forgetWatcher();
    return watcher_;
}

void PointerInput::press(Engine& engine) {
    const Vec3 world = engine.screenToWorld(Vec3(screen_, 0.0f));
    // A press on the bars around the picture reaches nothing: what lies there is off stage.
    const bool onPicture = engine.onPicture(Vec2(screen_));
    GameObject* target = onPicture ? objectAt(engine.scene(), Vec2(world)) : nullptr;
    emitPointer(engine, "press", screen_, target);
    if (PressWatcher* watcher = onPicture ? liveWatcher(engine.scene()) : nullptr) {
        bool kept = false;
        runGuarded(*watcherComponent_, "on a press elsewhere",
                   [&] { kept = watcher->onAnyPress(Vec2(world), target); });
        if (kept) return;
        // The watcher may have removed or deactivated what the press was going to.
        if (target && !takesPresses(*target)) return;
    }
    if (!target) return;
    gesture_ = true;
    pressedId_ = target->id();
    // The gesture belongs to the handlers that take the press; one added later joins the next.
    handlers_.clear();
    for (const auto& c : target->components())
        if (c->handlesPointer() && c->isLive()) handlers_.push_back(c.get());
    deliver(*target, Moment::Press, [&](const Component& c) { return inGesture(c); });
}

void PointerInput::release(Engine& engine) {
    GameObject* target = pressedObject();
    emitPointer(engine, "release", screen_, target);
    // Target and handlers are taken out before endGesture wipes them. The gesture is over before
    // delivery, so pressedObject is null inside onRelease.
    const std::vector<const Component*> handlers = std::move(handlers_);
    endGesture();
    if (target)
        deliver(*target, Moment::Release, [&](const Component& c) {
            return std::find(handlers.begin(), handlers.end(), &c) != handlers.end();
        });
}

void PointerInput::drag(Engine&) {
    if (GameObject* target = pressedObject())
        deliver(*target, Moment::Drag, [&](const Component& c) { return inGesture(c); });
}

void PointerInput::dispatch(Engine& engine) {
    scene_ = &engine.scene();
    backReleased_ = backPending_;
    backPending_ = false;
    if (backReleased_) engine.trace().emit("back");

    bool pressedThisFrame = false;
    std::size_t handled = 0;
    for (; handled < queue_.size(); ++handled) {
        const RawEvent& e = queue_[handled];
        if (e.kind == RawEvent::Kind::Move) {
            screen_ = e.screen;
            if (gesture_) movedSinceStep_ = true;
        } else if (e.kind == RawEvent::Kind::Down) {
            if (pressedThisFrame) break;  // down, up and down again between two frames
            screen_ = e.screen;
            down_ = true;
            pressedThisFrame = true;
            movedSinceStep_ = false;
            press(engine);
        } else {
            if (pressedThisFrame) break;  // the release belongs to a later frame than the press
            // The held object first follows the finger to where it lifts, so what lies under
            // the finger at the lift (a zone, a drop rectangle) sees it there before the release.
            if (gesture_ && movedSinceStep_) break;
            down_ = false;
            release(engine);
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(handled));
    if (down_ && !pressedThisFrame) {
        drag(engine);
        movedSinceStep_ = false;
    }
}

void PointerInput::endFrame(Engine& engine) {
    backReleased_ = false;
    // The engine's scene may have changed since dispatch, so the object is looked up in the
    // current one.
    scene_ = &engine.scene();
    if (!gesture_) return;
    const GameObject* object = pressedObject();
    if (!object || !takesPresses(*object) || !gestureHandlerLive(*object)) {
        // down_ stays as it is: the finger may still be held, but its drags reach nothing until a
        // new press.
        endGesture();
        return;
    }
    // Handlers going away now are freed before the next frame: forget them.
    std::erase_if(handlers_, [&](const Component* h) {
        const auto& all = object->components();
        return std::none_of(all.begin(), all.end(),
                            [&](const auto& c) { return c.get() == h && !c->removalPending(); });
    });
}

void PointerInput::forgetObject(std::uint64_t objectId) {
    if (gesture_ && pressedId_ == objectId) endGesture();
    if (watcher_ && watcherObjectId_ == objectId) forgetWatcher();
}

}  // namespace spud
