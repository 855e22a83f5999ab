// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace spud::testing {

// One finger on the game, in world points: the tests say where on the picture the finger goes
// and this turns it into the screen points the pointer input takes. Nothing here steps frames,
// so a test keeps control of the timing; `tap` and `dragBy` are the gestures the game's tests
// need most, spelled out frame by frame.
class Finger {
  public:
    explicit Finger(Engine& engine) : engine_(engine) {}

    Vec2 screenOf(Vec2 world) const { return Vec2(engine_.worldToScreen(Vec3(world, 0.0f))); }

    void down(Vec2 world) { engine_.pointer().fingerDown(screenOf(world)); }
    void move(Vec2 world) { engine_.pointer().fingerMove(screenOf(world)); }
    void up() { engine_.pointer().fingerUp(); }

    // Down in one frame, up in the next.
    void tap(Vec2 world) {
        down(world);
        engine_.step();
        up();
        engine_.step();
    }
    // Down at `from`, then `frames` even steps to `to` (one frame each), then up in the next
    // frame.
    void drag(Vec2 from, Vec2 to, int frames) {
        down(from);
        engine_.step();
        for (int i = 1; i <= frames; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            engine_.step();
        }
        up();
        engine_.step();
    }

    // The centre of the named object's box collider (its position when it has none); the
    // test fails when the scene lacks the object.
    Vec2 centreOf(const std::string& objectName) const;

  private:
    Engine& engine_;
};

}  // namespace spud::testing
