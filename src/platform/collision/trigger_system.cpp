// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/collision/trigger_system.h"

#include <algorithm>

#include "platform/collision/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace spud {

namespace {

enum class Moment { Enter, Stay, Exit };

// Every live component of `self` hears about `other`. Components added by a handler during
// this delivery wait for the next frame.
void deliver(GameObject& self, GameObject& other, Moment moment) {
    const std::size_t count = self.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *self.components()[i];
        if (!c.isLive()) continue;
        switch (moment) {
            case Moment::Enter:
                runGuarded(c, "trigger enter", [&] { c.onTriggerEnter(other); });
                break;
            case Moment::Stay:
                runGuarded(c, "trigger stay", [&] { c.onTriggerStay(other); });
                break;
            case Moment::Exit:
                runGuarded(c, "trigger exit", [&] { c.onTriggerExit(other); });
                break;
        }
    }
}

std::pair<std::uint64_t, std::uint64_t> key(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::pair(a, b) : std::pair(b, a);
}

}  // namespace

// World matrices of this frame by scene order, each computed once from its parent's.
const Mat4& TriggerSystem::worldOf(const Scene& scene, const GameObject& object,
                                   std::size_t order) {
    if (worldKnown_[order]) return worlds_[order];
    const Mat4 local = object.localMatrix();
    const GameObject* parent = object.parent();
    worlds_[order] = parent ? worldOf(scene, *parent, scene.orderOf(*parent)) * local : local;
    worldKnown_[order] = true;
    return worlds_[order];
}

void TriggerSystem::gather(Scene& scene) {
    entries_.clear();
    const auto& objects = scene.objects();
    worlds_.resize(objects.size());
    worldKnown_.assign(objects.size(), false);
    for (std::size_t order = 0; order < objects.size(); ++order) {
        GameObject* object = objects[order];
        const Mat4* world = nullptr;
        for (const auto& c : object->components()) {
            auto* collider = dynamic_cast<BoxCollider*>(c.get());
            if (!collider || !collider->isLive()) continue;
            if (!world) world = &worldOf(scene, *object, order);
            entries_.push_back(
                Entry{WorldBox(collider->worldCorners(*world)), object, collider->isTrigger()});
        }
    }
}

void TriggerSystem::findPairs() {
    // Sweep along x over compact bounds: only boxes whose x ranges overlap are tested further.
    // Entries are in scene order, so comparing entry indices compares scene order.
    sweep_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const WorldBox& box = entries_[i].box;
        sweep_.push_back({box.min().x, box.max().x - WorldBox::kTolerance, box.min().y,
                          box.max().y - WorldBox::kTolerance, static_cast<std::uint32_t>(i),
                          entries_[i].trigger});
    }
    std::sort(sweep_.begin(), sweep_.end(),
              [](const Bounds& a, const Bounds& b) { return a.minX < b.minX; });
    found_.clear();
    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        const Bounds& a = sweep_[i];
        for (std::size_t j = i + 1; j < sweep_.size() && sweep_[j].minX < a.maxX; ++j) {
            const Bounds& b = sweep_[j];
            // One test for both y ranges and the trigger rule, without branches.
            if (!((b.minY < a.maxY) & (a.minY < b.maxY) & (a.trigger | b.trigger))) continue;
            const Entry& ea = entries_[a.entry];
            const Entry& eb = entries_[b.entry];
            if (ea.object == eb.object || !ea.box.overlaps(eb.box)) continue;
            found_.emplace_back(std::min(a.entry, b.entry), std::max(a.entry, b.entry));
        }
    }
    // Scene order of the pair decides the order of delivery; an object pair counts once
    // however many of their colliders overlap.
    std::sort(found_.begin(), found_.end());
    current_.clear();
    currentObjects_.clear();
    for (const auto& [first, second] : found_) {
        GameObject* a = entries_[first].object;
        GameObject* b = entries_[second].object;
        if (!currentObjects_.empty() && currentObjects_.back() == std::pair(a, b)) continue;
        currentObjects_.emplace_back(a, b);
        current_.emplace_back(a->id(), b->id());
    }
}

void TriggerSystem::update(Scene& scene) {
    gather(scene);
    findPairs();
    currentKeys_.clear();
    for (const IdPair& pair : current_) currentKeys_.push_back(key(pair.first, pair.second));
    std::sort(currentKeys_.begin(), currentKeys_.end());

    // Leaving first, so an object that moves from one zone into the next is out before it is in.
    for (const IdPair& pair : overlaps_) {
        if (std::binary_search(currentKeys_.begin(), currentKeys_.end(),
                               key(pair.first, pair.second)))
            continue;
        GameObject* a = scene.byId(pair.first);
        GameObject* b = scene.byId(pair.second);
        if (!a || !b || a->destroyPending() || b->destroyPending()) continue;
        deliver(*a, *b, Moment::Exit);
        deliver(*b, *a, Moment::Exit);
    }
    entered_.assign(current_.size(), false);
    for (std::size_t i = 0; i < current_.size(); ++i)
        entered_[i] = !std::binary_search(previousKeys_.begin(), previousKeys_.end(),
                                          key(current_[i].first, current_[i].second));
    overlaps_ = current_;
    previousKeys_ = currentKeys_;
    for (std::size_t i = 0; i < currentObjects_.size(); ++i) {
        auto [a, b] = currentObjects_[i];
        const Moment moment = entered_[i] ? Moment::Enter : Moment::Stay;
        deliver(*a, *b, moment);
        deliver(*b, *a, moment);
    }
}

void TriggerSystem::forgetObject(std::uint64_t objectId) {
    auto involves = [&](const IdPair& p) { return p.first == objectId || p.second == objectId; };
    std::erase_if(overlaps_, involves);
    std::erase_if(previousKeys_, involves);
}

void TriggerSystem::clear() {
    overlaps_.clear();
    previousKeys_.clear();
}

}  // namespace spud
