// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frame/game_manager.h"
#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "support/finger.h"
#include "support/game_state.h"
#include "support/harness.h"

namespace spud::testing {

// Stands in for a stage controller on the fixture scenes: the steps the handles call directly
// log their own names.
class KitStageController : public Controller {
  public:
    KitStageController() {
        defineSteps<KitStageController>(
            {{"CloseInTruck", &KitStageController::CloseInTruck},
             {"PotatoMovingDiagonal", &KitStageController::PotatoMovingDiagonal}});
    }
    std::string_view className() const override { return "KitStageController"; }
    void CloseInTruck() { engine().log().line("CloseInTruck"); }
    void PotatoMovingDiagonal() { engine().log().line("PotatoMovingDiagonal"); }

    static void registerIn(ComponentRegistry& registry) {
        registry.add<KitStageController>("KitStageController");
    }
};

inline GameObject& object(Harness& h, const std::string& name) {
    GameObject* o = h.scene().find(name);
    if (!o) throw std::runtime_error("fixture lacks object " + name);
    return *o;
}

inline Sprite& sprite(Harness& h, const std::string& name) {
    return *spriteOf(object(h, name));
}

// Components of type T still attached to the object, including any being removed.
template <class T>
std::size_t attachedCount(const GameObject& o) {
    std::size_t n = 0;
    for (const auto& c : o.components())
        if (dynamic_cast<const T*>(c.get())) ++n;
    return n;
}

// One finger gesture through the pointer, a frame per moment: the press frame, a frame per
// drag step, the release frame. Points are world points, turned into screen points by the
// camera (or taken as they are when the scene has none).
class Gesture {
  public:
    explicit Gesture(Harness& h) : h_(h) {}

    // Puts the finger down at the world point; the press must reach the expected object.
    void press(const GameObject& expected, Vec2 world) {
        h_.engine().pointer().fingerDown(screenOf(world));
        h_.engine().step();
        const auto presses = h_.eventsOf("press");
        EXPECT_FALSE(presses.empty());
        if (!presses.empty()) {
            EXPECT_EQ(presses.back()["object"], expected.name()) << "the press missed";
        }
    }
    void dragTo(Vec2 world) {
        h_.engine().pointer().fingerMove(screenOf(world));
        h_.engine().step();
    }
    void release() {
        h_.engine().pointer().fingerUp();
        h_.engine().step();
    }

  private:
    Vec2 screenOf(Vec2 world) const { return Finger(h_.engine()).screenOf(world); }

    Harness& h_;
};

}  // namespace spud::testing
