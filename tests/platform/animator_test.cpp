// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

// A three-frame clip at 6 frames a second: each frame shows for 10 frames of the game.
Animator& animated(testing::Harness& h, bool loop) {
    GameObject& o = h.scene().create("belt");
    o.add<SpriteRenderer>().setAsset("art/box.svg");
    nlohmann::json section = {{"clips",
                               {{"run",
                                 {{"frames", {"art/box.svg", "art/box.svg", "art/box.svg"}},
                                  {"fps", 6},
                                  {"loop", loop}}}}},
                              {"playOnStart", false}};
    FieldReader fields(section, "test");
    Animator& a = o.add<Animator>();
    a.configure(fields);
    return a;
}

TEST(Animator, PlayingALoopingClipThatRunsGoesOnWhereOtherPlaysStartOver) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        testing::Harness h{testing::fixtureDir(), 1, testing::TestController::registerIn};
        ASSERT_TRUE(h.load(0));
        Animator& a = animated(h, loop);
        h.runFrames(1);
        a.play();
        h.runFrames(15);  // into the second frame
        ASSERT_EQ(a.frameIndex(), 1);
        a.play();
        h.runFrames(10);
        // The looping clip went on into its third frame; the other began again.
        EXPECT_EQ(a.frameIndex(), loop ? 2 : 1);
        // Stopped, any clip starts from its first frame.
        a.stop();
        a.play();
        EXPECT_EQ(a.frameIndex(), 0);
        EXPECT_TRUE(a.playing());
    }
}

}  // namespace
}  // namespace spud
