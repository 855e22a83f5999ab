// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "platform/core/controller.h"
#include "platform/core/engine.h"

namespace spud::testing {

// A controller for fixture scenes: each step logs its own name, so the trace shows the order.
class TestController : public Controller {
  public:
    TestController() {
        defineSteps<TestController>({{"a", &TestController::a},
                                     {"b", &TestController::b},
                                     {"c", &TestController::c},
                                     {"ping", &TestController::ping},
                                     {"leave", &TestController::leave}});
    }
    std::string_view className() const override { return "TestController"; }
    void a() { engine().log().line("a"); }
    void b() { engine().log().line("b"); }
    void c() { engine().log().line("c"); }
    void ping() { engine().log().line("ping"); }
    // Asks for scene 1, then goes on acting on the current scene.
    void leave() {
        engine().requestScene(1);
        engine().log().line("still here");
        scene().playSound("beep");
    }

    static void registerIn(ComponentRegistry& registry) {
        registry.add<TestController>("TestController");
    }
};

}  // namespace spud::testing
