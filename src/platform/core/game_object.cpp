// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace spud {

namespace {

// Rotation from Euler degrees: z first, then x, then y (the usual convention for 2D games
// built in a 3D space, so a flip about x or y turns a sprite over as expected).
Mat4 rotationMatrix(Vec3 eulerDegrees) {
    if (eulerDegrees.x == 0.0f && eulerDegrees.y == 0.0f) {
        // A turn in the picture plane only, by far the most common: the same matrix with one
        // sine and cosine instead of three.
        if (eulerDegrees.z == 0.0f) return Mat4(1.0f);
        const float z = glm::radians(eulerDegrees.z);
        const float c = std::cos(z), s = std::sin(z);
        Mat4 m(1.0f);
        // glm indexes the column first. At z = 90, c is about 0 and s is 1, so column 0 is (0, 1)
        // and the x axis turns onto y.
        m[0][0] = c;
        m[0][1] = s;
        m[1][0] = -s;
        m[1][1] = c;
        return m;
    }
    const Vec3 r = glm::radians(eulerDegrees);
    return glm::eulerAngleYXZ(r.y, r.x, r.z);
}

Vec3 eulerFromMatrix(const Mat4& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(rotation, y, x, z);
    Vec3 degrees = glm::degrees(Vec3(x, y, z));
    // fmod keeps the sign, so -90 stays -90 and the addition makes it 270. Values within 0.0001 of
    // 0 or 360 become exactly 0, since unrotated() and turnsAboutZOnly() compare with zero
    // exactly.
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0) degrees[i] += 360.0f;
        if (std::fabs(degrees[i]) < 1e-4f || std::fabs(degrees[i] - 360.0f) < 1e-4f)
            degrees[i] = 0.0f;
    }
    return degrees;
}

bool unrotated(const GameObject* object) {
    for (; object != nullptr; object = object->parent())
        if (object->localEulerAngles() != Vec3(0.0f)) return false;
    return true;
}

bool turnsAboutZOnly(const GameObject* object) {
    for (; object != nullptr; object = object->parent()) {
        const Vec3 e = object->localEulerAngles();
        if (e.x != 0.0f || e.y != 0.0f) return false;
    }
    return true;
}

struct Decomposed {
    Vec3 position, euler, scale;
};

Decomposed decompose(const Mat4& m) {
    Vec3 scale, translation, skew;
    glm::vec4 perspective;
    Quat orientation;
    glm::decompose(m, scale, orientation, translation, skew, perspective);
    return {translation, eulerFromMatrix(glm::mat4_cast(orientation)), scale};
}

// Translate * rotate * scale, built column by column (the same matrix without the products).
Mat4 composed(Vec3 position, Vec3 euler, Vec3 scale) {
    Mat4 m = rotationMatrix(euler);
    // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts
    // before rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : scene_(&scene), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Mat4 GameObject::localMatrix() const {
    return composed(localPosition_, localEuler_, localScale_);
}

Mat4 GameObject::worldMatrix() const {
    const Mat4 local = localMatrix();
    return parent_ ? parent_->worldMatrix() * local : local;
}

// Only this object's own scale is swapped; the parents keep theirs and localScale_ is unchanged.
Mat4 GameObject::worldMatrixAtScale(Vec3 localScale) const {
    const Mat4 local = composed(localPosition_, localEuler_, localScale);
    return parent_ ? parent_->worldMatrix() * local : local;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = (14 - 10) /
    // 2 = 2.
    localPosition_ = Vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f));
}

Vec3 GameObject::eulerAngles() const {
    // Under unrotated parents the world rotation is the local one, exactly as set.
    if (unrotated(parent_)) return localEuler_;
    // Turns about one axis add up: 350 under a parent at 20 gives 370, which is not wrapped.
    if (turnsAboutZOnly(this)) {
        float z = 0.0f;
        for (const GameObject* o = this; o != nullptr; o = o->parent_) z += o->localEuler_.z;
        return Vec3(0.0f, 0.0f, z);
    }
    return decompose(worldMatrix()).euler;
}

void GameObject::setEulerAngles(Vec3 world) {
    if (unrotated(parent_)) {
        localEuler_ = world;
        return;
    }
    // parent_ cannot be null here, since unrotated() is true for null. World 50 under a parent at
    // 30 gives local 20.
    if (turnsAboutZOnly(parent_) && world.x == 0.0f && world.y == 0.0f) {
        localEuler_ = Vec3(0.0f, 0.0f, world.z - parent_->eulerAngles().z);
        return;
    }
    const Mat4 parentRotation = glm::mat4_cast(glm::quat_cast(parent_->worldMatrix()));
    localEuler_ = eulerFromMatrix(glm::inverse(parentRotation) * rotationMatrix(world));
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) s *= o->localScale_;
    return s;
}

void GameObject::rotateBy(Vec3 eulerDelta) {
    // z is the first rotation applied, so a further z turn just adds to it, even when x or y is
    // set.
    if (eulerDelta.x == 0.0f && eulerDelta.y == 0.0f) {
        localEuler_.z += eulerDelta.z;
        return;
    }
    localEuler_ = eulerFromMatrix(rotationMatrix(localEuler_) * rotationMatrix(eulerDelta));
}

bool GameObject::isAncestorOf(const GameObject& other) const {
    for (const GameObject* o = other.parent_; o != nullptr; o = o->parent_)
        if (o == this) return true;
    return false;
}

// Refusing itself and its descendants keeps the tree free of cycles, which would make the walks up
// parent_ endless. Without keepWorld the local values stay, so the object may shift in the world.
void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this || (newParent && isAncestorOf(*newParent)))
        return;
    // World values are read before parent_ changes; afterwards they would be those under the new
    // parent.
    const Mat4 world = worldMatrix();
    const bool simple = turnsAboutZOnly(this) && (!newParent || turnsAboutZOnly(newParent));
    const Vec3 worldPosition = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (!keepWorld) return;

    if (simple) {
        // Exact path for the usual case: no turning over anywhere in either chain.
        setPosition(worldPosition);
        setEulerAngles(worldEuler);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale_ = worldScale / parentScale;
        return;
    }
    const Mat4 local = parent_ ? glm::inverse(parent_->worldMatrix()) * world : world;
    const Decomposed d = decompose(local);
    localPosition_ = d.position;
    localEuler_ = d.euler;
    localScale_ = d.scale;
}

// Sets the owner but does not run onCreated, unlike attach(). The returned reference survives
// growth of components_, which holds pointers.
Component& GameObject::attachQuietly(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    return *components_.back();
}

// onCreated runs inside this call, so anything set on the returned component comes after it.
Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = attachQuietly(std::move(component));
    scene_->engine().componentAttached(c);
    return c;
}

void GameObject::remove(Component& component) {
    component.removalPending_ = true;
}

// The whole subtree is marked because isLive() looks at the destroy flag of the component's own
// object only.
void GameObject::destroy() {
    visit([](GameObject& o) { o.destroyPending_ = true; });
}

void GameObject::visit(const std::function<void(GameObject&)>& visitor) {
    // The parent is visited first, so children the visitor adds to it here are still reached.
    visitor(*this);
    // Copy: a visitor may re-parent.
    const std::vector<GameObject*> children = children_;
    for (GameObject* child : children) child->visit(visitor);
}

// Frees the components, so timers and tweens must have forgotten them first; Engine::endOfFrame()
// sees to that.
void GameObject::purgeRemovedComponents() {
    std::erase_if(components_,
                  [](const std::unique_ptr<Component>& c) { return c->removalPending(); });
}

}  // namespace spud
