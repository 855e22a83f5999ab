// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A zone that acts on a held object but leaves it to the finger only puts the hint arrow out:
// the child's drag then lets go at once, as a child who sees the job done would.
#include <gtest/gtest.h>

#include "app/autoplay/child_view.h"
#include "app/autoplay/drag_gesture.h"
#include "kit/stage_handle.h"
#include "platform/collision/collider.h"
#include "platform/render/sprite.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;

class ScoopHandle final : public StageHandle {
  public:
    std::string_view className() const override { return "ScoopHandle"; }

  protected:
    std::string numberedArrow() const override { return "Arrow1"; }
    std::optional<Vec2> arrowPoint() const override { return relativeTo("hole", 0.0f, 0.5f); }
};

// Scoops from "hole" once: logs, switches the hole off and puts the arrow out, and leaves the
// tool (and its handle) alone.
class ScoopZone final : public Component {
  public:
    std::string_view className() const override { return "TestBladeZone"; }
    void onTriggerEnter(GameObject& other) override {
        if (other.name() != "hole") return;
        engine().log().line("scooped");
        other.get<BoxCollider>()->setEnabled(false);
        scene().setAlpha("Arrow", 0.0f);
    }
};

TEST(DragGesture, WhenTheArrowGoesOutWhileHeldTheFingerLetsGoAndTheToolGoesHome) {
    Harness h(testing::fixtureDir(), 1, [](ComponentRegistry& registry) {
        testing::TestController::registerIn(registry);
        registry.add<ScoopZone>("TestBladeZone");
    });
    ASSERT_TRUE(h.load(37));
    GameObject& tool = *h.scene().find("tool");
    tool.add<ScoopHandle>();
    h.runFrames(1);
    const Vec3 home = tool.position();

    DragGesture drag(tool, Vec2(home));
    ChildView view(h.engine());
    DragGesture::Outcome outcome = DragGesture::Outcome::Going;
    int frames = 0;
    for (; frames < 600 && outcome == DragGesture::Outcome::Going; ++frames) {
        outcome = drag.advance(view);
        h.runFrames(1);
    }
    EXPECT_EQ(outcome, DragGesture::Outcome::Taken);
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"scooped"}));
    const auto scooped = h.firstEvent("log", "text", "scooped");
    const auto releases = h.eventsOf("release");
    ASSERT_EQ(releases.size(), 1u);
    // The arrow went out in the frame of the contact; the finger lifts in the next.
    EXPECT_LE(releases[0]["frame"].get<int>() - scooped["frame"].get<int>(), 2);
    EXPECT_EQ(releases[0]["object"], "tool");
    EXPECT_EQ(tool.position(), home);  // the release reaction sent it home
    EXPECT_TRUE(tool.get<ScoopHandle>());
    EXPECT_EQ(spriteOf(*h.scene().find("Arrow1"))->alpha(), 1.0f);
}

}  // namespace
}  // namespace spud
