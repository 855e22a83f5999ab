// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A quick flick: the finger's last move and its lift reach the game between the same two frames.
// What the finger was over when it lifted counts, for the stages whose drop is a trigger zone as
// for those with a drop rectangle: the item lands as it would from a slow drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/game_manager.h"
#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "support/finger.h"
#include "support/harness.h"

namespace spud {
namespace {

struct Flick {
    int scene;
    const char* held;      // the object the finger drags
    const char* mover;     // the collider carried along (the held object or its zone)
    const char* target;    // the collider it must come onto (none: a drop rectangle)
    const char* line;      // what the zone logs when it takes the item
    Vec2 point{};          // the middle of the drop rectangle
    bool fixture = false;  // a scene of the test fixtures rather than the game's
};

const Flick kFlicks[] = {
    {2, "showel", "ShowelCollider", "dig1", " Showel  And Dig  Collision "},
    {3, "plant5", "plant5", "LeftCollider", " Left  And Left  Collision  "},
    {5, "p3", "p3", "BaltiCollider", " Damage  And Balti  Collision  "},
    {8, "colander", "ColanderCollider", "oil", " Colander  And Bowl  Collision  "},
    // A drop rectangle (stage 8's carton handle on a small scene): it always took a flick.
    {26, "close1", "close1", nullptr, "Close 1 debug", {3.1f, 0.2f}, true},
};

bool live(const GameObject* o) {
    const auto* box = o ? o->get<BoxCollider>() : nullptr;
    return box && box->isLive();
}

TEST(FlickDrop, AFlickLandsWhereTheFingerLifts) {
    for (const Flick& f : kFlicks) {
        SCOPED_TRACE(std::string("scene ") + std::to_string(f.scene) + " " + f.held);
        GameManager::Instance().startAfresh();
        testing::Harness h(f.fixture ? testing::fixtureDir() : testing::gameDataDir());
        ASSERT_TRUE(h.load(f.scene));
        Scene& scene = h.scene();
        ASSERT_TRUE(h.runUntil(
            [&] {
                const GameObject* held = scene.find(f.held);
                return held && held->get<DragHandle>() && live(held) &&
                       (!f.target || live(scene.find(f.target)));
            },
            120.0))
            << "never draggable";
        h.runSeconds(1.0);  // let whatever brought it in come to rest
        testing::Finger finger(h.engine());
        const Vec2 grab = finger.centreOf(f.held);
        finger.down(grab);
        h.engine().step();
        finger.move(grab + Vec2(0.05f, 0.0f));
        h.engine().step();
        // The last move and the lift between the same two frames: the carried collider's middle
        // onto the target's.
        const Vec2 onto = f.target ? finger.centreOf(f.target) : f.point;
        const Vec2 lift = grab + Vec2(0.05f, 0.0f) + onto - finger.centreOf(f.mover);
        finger.move(lift);
        finger.up();
        h.runFrames(3);
        const auto lines = h.logLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), f.line), lines.end())
            << "the item went home";
    }
    GameManager::Instance().startAfresh();
}

}  // namespace
}  // namespace spud
