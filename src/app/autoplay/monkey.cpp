// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/monkey.h"

#include <algorithm>

#include "app/autoplay/child_view.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/button.h"

namespace spud {

namespace {

constexpr float kLongestPause = 0.4f;
constexpr int kPressTries = 10;

Vec2 toScreen(Engine& engine, Vec2 world) {
    return Vec2(engine.worldToScreen(Vec3(world, 0.0f)));
}

}  // namespace

Monkey::Monkey(std::uint32_t seed, std::vector<std::string> keepAway)
    : random_(seed), keepAway_(std::move(keepAway)) {}

// Clears the hold and the path as well, so nothing of the old gesture leaks into the next one.
void Monkey::liftFinger(Engine& engine) {
    if (fingerDown_) engine.pointer().fingerUp();
    fingerDown_ = false;
    holdFrames_ = 0;
    path_.clear();
}

bool Monkey::keptAway(Engine& engine, Vec2 world) const {
    for (const std::string& name : keepAway_) {
        const GameObject* o = engine.scene().find(name);
        if (!o || !o->activeInHierarchy()) continue;
        const BoxCollider* collider = o->get<BoxCollider>();
        if (collider && collider->isLive() && collider->containsWorldPoint(world)) return true;
    }
    return false;
}

bool Monkey::pressPoint(Engine& engine, Vec2& world) {
    const ChildView view(engine);
    const auto rect = view.worldView();
    std::vector<const BoxCollider*> targets;
    for (const GameObject* o : engine.scene().objects()) {
        const BoxCollider* collider = enabledCollider(*o);
        // A finger only reaches what is on the screen.
        if (!collider || !view.inView(colliderCentre(*collider))) continue;
        if (std::any_of(o->components().begin(), o->components().end(),
                        [](const auto& c) { return c->handlesPointer(); }))
            targets.push_back(collider);
    }
    for (int i = 0; i < kPressTries; ++i) {
        // One draw a statement, height first: the order of a call's arguments is the
        // compiler's choice, and the same seed must press the same points in every build.
        if (!targets.empty() && random_.range(0.0f, 1.0f) < 0.5f) {
            world = colliderCentre(*targets[static_cast<std::size_t>(
                random_.rangeInt(0, static_cast<int>(targets.size()) - 1))]);
        } else if (rect) {
            const float y = random_.range(rect->bottom, rect->top);
            const float x = random_.range(rect->left, rect->right);
            world = Vec2(x, y);
        } else {
            const float y = random_.range(-4.5f, 4.5f);
            const float x = random_.range(-8.0f, 8.0f);
            world = Vec2(x, y);
        }
        if (!keptAway(engine, world)) return true;
    }
    return false;
}

void Monkey::startEvent(Engine& engine) {
    ++events_;
    nextEventAt_ = engine.time() + random_.range(0.0f, kLongestPause);
    const int kind = random_.rangeInt(0, 19);
    if (kind < 2) {  // back key
        engine.pointer().backKeyReleased();
        return;
    }
    Vec2 at;
    if (!pressPoint(engine, at)) return;
    finger_ = at;
    engine.pointer().fingerDown(toScreen(engine, at));
    fingerDown_ = true;
    if (kind < 10) {  // tap
        holdFrames_ = random_.rangeInt(1, 6);
    } else if (kind < 12) {  // long press
        holdFrames_ = random_.rangeInt(20, 120);
    } else {  // drag along a few random points
        const ChildView view(engine);
        const auto rect = view.worldView();
        const int points = random_.rangeInt(1, 4);
        for (int i = 0; i < points; ++i) {
            const float dy = random_.range(-2.0f, 2.0f);
            const float dx = random_.range(-3.0f, 3.0f);
            const Vec2 step(dx, dy);
            Vec2 p = (path_.empty() ? at : path_.back()) + step;
            if (rect)
                p = glm::clamp(p, Vec2(rect->left, rect->bottom), Vec2(rect->right, rect->top));
            path_.push_back(p);
        }
        speed_ = random_.range(1.0f, 15.0f);
    }
}

void Monkey::beforeFrame(Engine& engine) {
    // A press begun in one scene must not carry on into the next, so the finger goes up before
    // anything else happens.
    if (engine.scene().index() != sceneIndex_) {
        liftFinger(engine);
        sceneIndex_ = engine.scene().index();
    }
    if (fingerDown_) {
        // A hold count above zero means a tap or long press; a drag leaves it at zero and is led
        // by the path.
        if (holdFrames_ > 0) {
            if (--holdFrames_ == 0) liftFinger(engine);
            return;
        }
        // The path runs empty one frame before this, so the last move is sent in its own frame and
        // the release follows.
        if (path_.empty()) {
            liftFinger(engine);
            return;
        }
        const Vec2 gap = path_.front() - finger_;
        const float step = speed_ * Engine::kFrameTime;
        // Snapping to the point avoids overshooting, and also keeps a zero gap from reaching the
        // division below.
        if (glm::length(gap) <= step) {
            finger_ = path_.front();
            path_.erase(path_.begin());
        } else {
            finger_ += gap * (step / glm::length(gap));
        }
        engine.pointer().fingerMove(toScreen(engine, finger_));
        return;
    }
    if (engine.time() >= nextEventAt_) startEvent(engine);
}

}  // namespace spud
