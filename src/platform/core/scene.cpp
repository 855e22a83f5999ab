// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/collision/collider.h"
#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/input/button.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/services/sound.h"

namespace spud {

Scene::Scene(Engine& engine) : engine_(&engine) {}
Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), nextId());
    GameObject& ref = *object;
    // Without keepWorld the object is placed relative to its parent instead of holding its world
    // position.
    if (parent) ref.setParent(parent, false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(object));
    adopt(std::move(one));
    return ref;
}

// Nothing here sorts, so the caller must pass parents ahead of their children to keep scene order.
void Scene::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    // New objects go at the end of scene order; the first object of a name keeps the name.
    for (auto& object : objects) {
        byName_.try_emplace(object->name(), object.get());
        // The size before the push is the new object's position: the fourth object gets 3.
        orderIndex_[object->id()] = order_.size();
        order_.push_back(object.get());
        owned_.push_back(std::move(object));
    }
}

// Walking in scene order hands a name whose first holder is gone to the next object that bears it.
void Scene::rebuildIndex() {
    byName_.clear();
    orderIndex_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        byName_.try_emplace(order_[i]->name(), order_[i]);
        orderIndex_[order_[i]->id()] = i;
    }
}

// While the first holder of a name awaits destruction this gives null, even if a later object
// shares the name; that one is found after the index is rebuilt.
GameObject* Scene::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end() || it->second->destroyPending()) return nullptr;
    return it->second;
}

std::size_t Scene::orderOf(const GameObject& object) const {
    auto it = orderIndex_.find(object.id());
    return it == orderIndex_.end() ? order_.size() : it->second;
}

// Unlike find, this still returns an object that awaits destruction, until it is freed.
GameObject* Scene::byId(std::uint64_t id) const {
    auto it = orderIndex_.find(id);
    return it == orderIndex_.end() ? nullptr : order_[it->second];
}

void Scene::playSound(std::string_view name) {
    if (auto* o = find(name))
        if (auto* s = o->get<Sound>()) s->play();
}

void Scene::stopSound(std::string_view name) {
    if (auto* o = find(name))
        if (auto* s = o->get<Sound>()) s->stop();
}

void Scene::playParticles(std::string_view name) {
    if (auto* o = find(name))
        if (auto* p = o->get<ParticleSystem>()) p->play();
}

void Scene::stopParticles(std::string_view name) {
    if (auto* o = find(name))
        if (auto* p = o->get<ParticleSystem>()) p->stop();
}

void Scene::setAlpha(std::string_view name, float alpha) {
    if (auto* o = find(name))
        if (auto* s = spriteOf(*o)) s->setAlpha(alpha);
}

void Scene::setSortingOrder(std::string_view name, int order) {
    if (auto* o = find(name))
        if (auto* s = spriteOf(*o)) s->setSortingOrder(order);
}

void Scene::pauseTweens(std::string_view name) {
    if (auto* o = find(name)) engine_->tweens().pause(*o);
}

void Scene::resumeTweens(std::string_view name) {
    if (auto* o = find(name)) engine_->tweens().resume(*o);
}

void Scene::stopTweens(std::string_view name) {
    if (auto* o = find(name)) engine_->tweens().stop(*o);
}

void Scene::setButtonEnabled(std::string_view name, bool enabled) {
    if (auto* o = find(name)) {
        // Either component may be absent; the other is still switched.
        if (auto* b = o->get<Button>()) b->setEnabled(enabled);
        if (auto* c = o->get<BoxCollider>()) c->setEnabled(enabled);
    }
}

void Scene::stopAnimation(std::string_view name) {
    if (auto* o = find(name))
        if (auto* a = o->get<Animator>()) a->stop();
}

// find ignores the active flag, so an inactive object can be switched on again by name.
void Scene::setActive(std::string_view name, bool active) {
    if (auto* o = find(name)) o->setActive(active);
}

Controller* Scene::controller() const {
    if (!controller_ || controller_->removalPending() || controller_->gameObject().destroyPending())
        return nullptr;
    return controller_;
}

// Appends the victims' ids to ids, which keeps what it already held, and reads them before the
// objects are freed.
void Scene::destroyNow(const std::vector<GameObject*>& victims, std::vector<std::uint64_t>& ids) {
    if (victims.empty()) return;
    std::unordered_set<const GameObject*> doomed(victims.begin(), victims.end());
    for (GameObject* v : victims) {
        ids.push_back(v->id());
        // Survivors below a destroyed object are detached first so they live on.
        if (v->parent_ && !doomed.count(v->parent_)) {
            // A parent that stays must drop v from its child list, or it would keep a pointer to a
            // freed object. A victim under another victim needs no unlinking, as both go.
            auto& siblings = v->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), v), siblings.end());
            v->parent_ = nullptr;
        }
    }
    std::erase_if(order_, [&](GameObject* o) { return doomed.count(o) != 0; });
    // The objects are freed here; the test compares addresses only.
    std::erase_if(owned_,
                  [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) != 0; });
    // Positions have shifted: with the second of four objects gone, the last moves from 3 to 2.
    rebuildIndex();
}

void Scene::endOfFrame(std::vector<std::uint64_t>& destroyedIds) {
    // A controller on its way out is forgotten before it is freed.
    if (controller_ && !controller()) controller_ = nullptr;
    // Victims are gathered first because destroyNow changes order_, which this loop is walking.
    std::vector<GameObject*> victims;
    for (GameObject* o : order_) {
        if (o->destroyPending())
            victims.push_back(o);
        else
            o->purgeRemovedComponents();
    }
    destroyNow(victims, destroyedIds);
}

void Scene::unloadAllButSurvivors(std::vector<std::uint64_t>& destroyedIds) {
    // Dropped even if its object survives, so the next scene has to set its own.
    controller_ = nullptr;
    // A survivor keeps everything below it; everything else goes.
    std::unordered_set<GameObject*> kept;
    // The whole subtree is kept, including children that do not carry the flag themselves.
    for (GameObject* o : order_)
        if (o->survivesLoads() && !o->destroyPending())
            o->visit([&](GameObject& k) { kept.insert(&k); });
    std::vector<GameObject*> victims;
    for (GameObject* o : order_)
        if (!kept.count(o)) victims.push_back(o);
    // Must run before destroyNow: the world place is worked out through the old parent, which is
    // about to be freed. Kept objects under a kept parent stay attached.
    for (GameObject* k : kept)
        if (k->parent_ && !kept.count(k->parent_)) k->setParent(nullptr, true);
    destroyNow(victims, destroyedIds);
}

}  // namespace spud
