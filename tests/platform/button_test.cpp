// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/button.h"

#include <gtest/gtest.h>

#include "platform/collision/collider.h"
#include "platform/data/fields.h"
#include "support/finger.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;
using Strings = std::vector<std::string>;

// Fixture scene 0: "box" at (1, 2) is a button bound to "ping" of the test controller.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h.load(0)); }
    // Runs a frame after each change, so the press and the release are seen separately and the
    // next tap starts with the finger up.
    void tapBox() {
        testing::Finger(h.engine()).down({1, 2});
        h.runFrames(1);
        h.engine().pointer().fingerUp();
        h.runFrames(1);
    }
    Harness h{testing::fixtureDir(), 1, testing::TestController::registerIn};
};

TEST_F(ButtonTest, APressCallsTheBoundStepOnTheFingerGoingDown) {
    testing::Finger(h.engine()).down({1.4f, 2.4f});
    h.runFrames(1);
    EXPECT_EQ(h.logLines(), Strings{"ping"}) << "the step runs in the press frame";
    const auto step = h.firstEvent("step", "name", "ping");
    ASSERT_FALSE(step.is_null());
    EXPECT_EQ(step["via"], "button");
    EXPECT_EQ(h.eventsOf("press")[0]["object"], "box");
    h.runFrames(5);
    h.engine().pointer().fingerUp();
    h.runFrames(1);
    EXPECT_EQ(h.logLines(), Strings{"ping"}) << "holding and releasing call nothing more";
}

TEST_F(ButtonTest, ADisabledButtonIgnoresPressesAndAReEnabledOneWorks) {
    h.scene().setButtonEnabled("box", false);
    GameObject& box = *h.scene().find("box");
    EXPECT_FALSE(box.get<Button>()->interactable());
    EXPECT_FALSE(box.get<BoxCollider>()->enabled());
    tapBox();
    EXPECT_TRUE(h.logLines().empty());
    // The press is still recorded, but with a null object, because the disabled collider gives the
    // finger nothing to hit.
    EXPECT_TRUE(h.eventsOf("press")[0]["object"].is_null());

    // The button alone disabled, its collider still on: still no press.
    box.get<BoxCollider>()->setEnabled(true);
    tapBox();
    EXPECT_TRUE(h.logLines().empty());

    h.scene().setButtonEnabled("box", true);
    tapBox();
    // A single line also shows that the two ignored taps were not kept and replayed.
    EXPECT_EQ(h.logLines(), Strings{"ping"});
}

}  // namespace
}  // namespace spud
