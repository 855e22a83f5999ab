// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

class Scene;

// A named object of the scene tree with a local transform (position, Euler rotation in
// degrees, scale) relative to its parent, a tag, an active flag and components.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }

    // Local transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Mat4 localMatrix() const;

    // World transform, derived through the parent chain.
    Mat4 worldMatrix() const;
    // The world transform the object would have at another local scale, all else as it is.
    Mat4 worldMatrixAtScale(Vec3 localScale) const;
    Vec3 position() const;
    void setPosition(Vec3 world);
    // World rotation in degrees. Exact (not wrapped) while every ancestor turns about z only,
    // which is how the scenes are built; otherwise decomposed from the world matrix.
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    Vec3 lossyScale() const;
    // Turns the object by the given Euler angles relative to its current local rotation.
    void rotateBy(Vec3 eulerDelta);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents (nullptr: to the top level). keepWorld keeps the place on screen.
    void setParent(GameObject* newParent, bool keepWorld = true);
    bool isAncestorOf(const GameObject& other) const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Attaches a component; it gets onCreated at once and onStart in the next frame.
    Component& attach(std::unique_ptr<Component> component);
    // Attaches without calling onCreated (the scene loader calls it once the scene is in place).
    Component& attachQuietly(std::unique_ptr<Component> component);

    // First component of type T that is not being removed.
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (c->removalPending()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    bool has() const {
        return get<T>() != nullptr;
    }
    // Asks for removal at the end of the frame; the component gets no further calls.
    void remove(Component& component);
    template <class T>
    void removeAll() {
        for (const auto& c : components_)
            if (dynamic_cast<T*>(c.get())) remove(*c);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys the object and everything below it at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Keeps the object (and its children) when another scene is loaded.
    void keepAcrossLoads() { survives_ = true; }
    bool survivesLoads() const { return survives_; }

    // Visits this object and everything below it, depth first, this object first.
    void visit(const std::function<void(GameObject&)>& visitor);

  private:
    friend class Scene;
    void purgeRemovedComponents();

    Scene* scene_;
    std::string name_;
    std::uint64_t id_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool survives_ = false;
    Vec3 localPosition_{0.0f};
    Vec3 localEuler_{0.0f};
    Vec3 localScale_{1.0f};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace spud
