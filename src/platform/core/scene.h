// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/names.h"

namespace spud {

class Controller;
class Engine;

// The objects of the loaded scene (plus the survivors of earlier loads), in scene order,
// with lookup by exact name and the everyday actions the game performs on named objects.
// Every action on a name the scene lacks is skipped, as the game's rules ask.
class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    int index() const { return index_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Takes objects built elsewhere (the scene loader) into the scene, in order.
    void adopt(std::vector<std::unique_ptr<GameObject>> objects);

    // Finds an object by exact name; names may be built from parts: find("plant", 5).
    GameObject* find(std::string_view name) const;
    template <class... Parts>
    GameObject* find(const Parts&... parts) const requires(sizeof...(Parts) > 1) {
        return find(std::string_view(buildName(parts...)));
    }

    // All objects in scene order (parents before their children).
    const std::vector<GameObject*>& objects() const { return order_; }
    std::size_t objectCount() const { return order_.size(); }
    // Position in scene order, used to break ties between equal sorting orders.
    std::size_t orderOf(const GameObject& object) const;
    GameObject* byId(std::uint64_t id) const;

    // Everyday actions on named objects (skipped when the object is missing).
    void playSound(std::string_view name);
    void stopSound(std::string_view name);
    void playParticles(std::string_view name);
    void stopParticles(std::string_view name);
    void setAlpha(std::string_view name, float alpha);
    void setSortingOrder(std::string_view name, int order);
    void pauseTweens(std::string_view name);
    void resumeTweens(std::string_view name);
    void stopTweens(std::string_view name);
    // Enables or disables a button together with its box collider.
    void setButtonEnabled(std::string_view name, bool enabled);
    void stopAnimation(std::string_view name);
    void setActive(std::string_view name, bool active);

    // The controller of the loaded scene, which buttons call (null when the scene has none or
    // it is being removed).
    Controller* controller() const;
    void setController(Controller* controller) { controller_ = controller; }

    // Frame-loop plumbing, used by the engine.
    void setIndex(int index) { index_ = index; }
    // Purges removed components and destroyed objects; returns the destroyed objects' ids.
    void endOfFrame(std::vector<std::uint64_t>& destroyedIds);
    // Destroys every object not kept across loads.
    void unloadAllButSurvivors(std::vector<std::uint64_t>& destroyedIds);
    std::uint64_t nextId() { return nextId_++; }

  private:
    void rebuildIndex();
    void destroyNow(const std::vector<GameObject*>& victims, std::vector<std::uint64_t>& ids);

    Engine* engine_;
    int index_ = -1;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;
    std::unordered_map<std::string, GameObject*> byName_;
    std::unordered_map<std::uint64_t, std::size_t> orderIndex_;
    Controller* controller_ = nullptr;
};

}  // namespace spud
