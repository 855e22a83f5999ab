// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;

// Counts its calls; can remove itself in the middle of its handler.
class Counter : public Component {
  public:
    std::string_view className() const override { return "Counter"; }
    void onStart() override { ++starts; }
    void update() override {
        ++updates;
        if (removeSelfOnUpdate) {
            // The component stays alive until the end of the frame, so reading a member after this
            // call is still valid.
            gameObject().remove(*this);
            if (handlerEnded) *handlerEnded = true;  // the rest of the handler still runs
        }
    }
    int starts = 0;
    int updates = 0;
    bool removeSelfOnUpdate = false;
    bool* handlerEnded = nullptr;  // outlives the component
};

TEST(FrameLoop, StartRunsOnceInTheFrameAfterTheComponentIsAdded) {
    Harness h;
    GameObject& o = h.scene().create("o");
    Counter& c = o.add<Counter>();
    EXPECT_EQ(c.starts, 0);
    h.runFrames(1);
    EXPECT_EQ(c.starts, 1);
    // The first update comes in the same frame as the start, so three further frames make 1 + 3 =
    // 4.
    EXPECT_EQ(c.updates, 1);
    h.runFrames(3);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 4);
}

TEST(FrameLoop, ARemovedComponentFinishesItsHandlerAndGetsNoFurtherCalls) {
    Harness h;
    GameObject& o = h.scene().create("o");
    Counter& c = o.add<Counter>();
    c.removeSelfOnUpdate = true;
    // Kept in the test, since the component is gone once the frame has run and c may no longer be
    // used.
    bool handlerEnded = false;
    c.handlerEnded = &handlerEnded;
    h.runFrames(1);
    EXPECT_TRUE(handlerEnded);
    // Gone at the end of that frame.
    EXPECT_EQ(o.get<Counter>(), nullptr);
    EXPECT_TRUE(o.components().empty());
    // Two more frames with the component gone, to show that the loop copes without it.
    h.runFrames(2);
}

TEST(FrameLoop, RemovalIsDeferredToTheEndOfTheFrame) {
    Harness h;
    GameObject& o = h.scene().create("o");
    o.add<SpriteRenderer>();
    Counter& c = o.add<Counter>();
    h.runFrames(1);
    o.remove(c);
    EXPECT_EQ(o.get<Counter>(), nullptr) << "a component being removed is no longer found";
    EXPECT_EQ(o.components().size(), 2u) << "but it is still held until the frame ends";
    h.runFrames(1);
    EXPECT_EQ(o.components().size(), 1u);
}

TEST(FrameLoop, DestroyedObjectsGoAtTheEndOfTheFrameWithTheirChildren) {
    Harness h;
    GameObject& a = h.scene().create("a");
    h.scene().create("b", &a);
    a.destroy();
    EXPECT_EQ(h.scene().find("a"), nullptr);
    // Both parent and child still count until a frame has run, though find already skips the
    // parent.
    EXPECT_EQ(h.scene().objectCount(), 2u);
    h.runFrames(1);
    EXPECT_EQ(h.scene().objectCount(), 0u);
}

TEST(FrameLoop, InactiveObjectsGetNoUpdates) {
    Harness h;
    GameObject& o = h.scene().create("o");
    Counter& c = o.add<Counter>();
    // Switched off before its first frame, so the start is put off as well, not only the updates.
    o.setActive(false);
    h.runFrames(2);
    EXPECT_EQ(c.starts, 0);
    o.setActive(true);
    h.runFrames(1);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 1);
}

}  // namespace
}  // namespace spud
