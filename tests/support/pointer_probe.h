// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/collision/collider.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace spud::testing {

// A test component writing what reaches it to a shared record. As a handler it takes
// presses and notes "press NAME", "drag NAME", "release NAME" (and can run a hook in each
// drag step); as a zone it notes trigger moments: "enter NAME OTHER", "stay ...", "exit ...".
class PointerProbe : public Component {
  public:
    using Record = std::shared_ptr<std::vector<std::string>>;
    enum class Role { Handler, Zone };
    explicit PointerProbe(Record record, Role role = Role::Handler)
        : record_(std::move(record)), handles_(role == Role::Handler) {}

    std::string_view className() const override { return "PointerProbe"; }
    bool handlesPointer() const override { return handles_; }
    void onPress() override { note("press"); }
    void onDrag() override {
        note("drag");
        if (duringDrag) duringDrag(*this);
    }
    void onRelease() override { note("release"); }
    void onTriggerEnter(GameObject& other) override {
        if (!handles_) note("enter", &other);
    }
    void onTriggerStay(GameObject& other) override {
        if (!handles_) note("stay", &other);
    }
    void onTriggerExit(GameObject& other) override {
        if (!handles_) note("exit", &other);
    }

    // Runs in each drag step after the note (to remove things mid-gesture).
    std::function<void(PointerProbe&)> duringDrag;

  private:
    void note(const std::string& what, const GameObject* other = nullptr) {
        record_->push_back(what + " " + gameObject().name() + (other ? " " + other->name() : ""));
    }
    Record record_;
    bool handles_;
};

inline PointerProbe::Record newRecord() {
    return std::make_shared<std::vector<std::string>>();
}

// An object with a box collider of the given size at a world position, optionally a sprite
// with a sorting order and a probe.
inline GameObject& makeBox(Scene& scene, const std::string& name, Vec2 position,
                           Vec2 size = {1, 1}) {
    GameObject& o = scene.create(name);
    o.setPosition(Vec3(position, 0.0f));
    o.add<BoxCollider>().setSize(size);
    return o;
}

}  // namespace spud::testing
