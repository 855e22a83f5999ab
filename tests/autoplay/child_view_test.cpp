// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/child_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/autoplay/child_choice.h"
#include "kit/drag_handle.h"
#include "platform/core/random.h"
#include "platform/render/sprite.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;
using testing::TestController;

std::vector<std::string> namesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->name());
    std::sort(names.begin(), names.end());
    return names;
}

class ChildViewTest : public ::testing::Test {
  protected:
    Harness h{testing::fixtureDir(), 1, TestController::registerIn};
    ChildView view{h.engine()};
};

TEST_F(ChildViewTest, SeesOnlyWhatIsShownActiveAndOnScreen) {
    ASSERT_TRUE(h.load(34));
    struct Case {
        const char* name;
        bool visible;
    } cases[] = {
        {"play", true},       {"edge", true},    // partly inside the right edge
        {"offscreen", false}, {"ghost", false},  // alpha 0
        {"inner", false},                        // parent inactive
        {"frame", true},                         // drawn by its child
        {"off", true},                           // disabled, but shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.isVisible(*h.scene().find(c.name)), c.visible) << c.name;
}

TEST_F(ChildViewTest, TappableButtonsNeedButtonAndColliderEnabledAndTheirCentreOnScreen) {
    ASSERT_TRUE(h.load(34));
    EXPECT_EQ(namesOf(view.tappableButtons()),
              (std::vector<std::string>{"PrivacyPolicies", "play", "rate"}));
    EXPECT_EQ(namesOf(view.disabledButtons()), (std::vector<std::string>{"loose", "off"}));
    h.scene().setButtonEnabled("play", false);
    EXPECT_EQ(namesOf(view.tappableButtons()),
              (std::vector<std::string>{"PrivacyPolicies", "rate"}));
    h.scene().setActive("panel", true);
    EXPECT_EQ(namesOf(view.tappableButtons()),
              (std::vector<std::string>{"PrivacyPolicies", "inner", "rate"}));
    // A button drawn over another hides it from the finger; half covered, its free side is touched.
    GameObject& rate = *h.scene().find("rate");
    spriteOf(rate)->setSortingOrder(50);
    rate.setPosition(Vec3(2.0f, 2.0f, 0.0f));  // right over "inner"
    EXPECT_EQ(namesOf(view.tappableButtons()),
              (std::vector<std::string>{"PrivacyPolicies", "rate"}));
    rate.setPosition(Vec3(2.4f, 2.0f, 0.0f));  // over its centre and right side
    ASSERT_TRUE(view.touchPoint(*h.scene().find("inner")));
    EXPECT_LT(view.touchPoint(*h.scene().find("inner"))->x, 2.0f);
}

TEST_F(ChildViewTest, AnArrowHintsTheNearestObjectJustBelowIt) {
    ASSERT_TRUE(h.load(35));
    const auto arrows = view.hintArrows();
    EXPECT_EQ(namesOf(arrows),
              (std::vector<std::string>{"Arrow2", "Arrow6"}));  // Arrow1 has alpha 0
    EXPECT_EQ(view.arrowAbove(*h.scene().find("arm"), arrows), h.scene().find("Arrow6"));
    EXPECT_EQ(view.arrowAbove(*h.scene().find("lever"), arrows), nullptr);
    EXPECT_EQ(view.arrowAbove(*h.scene().find("next"), arrows), nullptr);
    // An arrow below an object does not point at it.
    h.scene().find("Arrow6")->setPosition(Vec3(0, -1.8f, 0));
    EXPECT_EQ(view.arrowAbove(*h.scene().find("arm"), view.hintArrows()), nullptr);
}

TEST_F(ChildViewTest, EmptySpaceHasNoEnabledPointerColliderUnderIt) {
    ASSERT_TRUE(h.load(34));
    EXPECT_FALSE(view.isEmptySpace(Vec2(0.2f, -1.2f)));  // on "play"
    EXPECT_TRUE(view.isEmptySpace(Vec2(0.0f, 1.0f)));
    EXPECT_TRUE(view.isEmptySpace(Vec2(-4.0f, -2.0f)));  // "loose" has its collider off
}

Intent intentIn(Harness& h, FinaleChoice finale = FinaleChoice::Replay) {
    return chooseIntent(ChildView(h.engine()), finale, nullptr);
}

TEST(ChildChoice, FollowsTheHintBeforeAnyAdvancingButton) {
    Harness h{testing::fixtureDir(), 1, TestController::registerIn};
    ASSERT_TRUE(h.load(35));
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("arm"), true}));
    // Hint moved to the lever.
    h.scene().setAlpha("Arrow6", 0);
    h.scene().setAlpha("Arrow1", 1);
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("lever"), true}));
    // No hint: "next" moves the game on.
    h.scene().setAlpha("Arrow1", 0);
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("next")}));
    // Without "next" there are two unhinted buttons and no way to choose: wait.
    h.scene().setButtonEnabled("next", false);
    EXPECT_EQ(intentIn(h).kind, Intent::Kind::Nothing);
    h.scene().setButtonEnabled("lever", false);
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("arm")}));  // the one left
}

// A button hidden under a picture (a closed carton waiting under the open one) is tapped only
// where a shown arrow points at it and something is drawn there.
TEST(ChildChoice, TapsAHiddenButtonOnlyWhereAnArrowPointsAtAPictureOverIt) {
    Harness h{testing::fixtureDir(), 1, TestController::registerIn};
    ASSERT_TRUE(h.load(35));
    GameObject& arm = *h.scene().find("arm");
    h.scene().setAlpha("arm", 0.0f);
    // Nothing drawn where the arrow points: the child sees nothing to tap there.
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("next")}));
    GameObject& picture = h.scene().create("picture");
    picture.setPosition(arm.position());
    picture.add<SpriteRenderer>().setAsset("art/box.svg");
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, &arm, true}));
    // Without the arrow it is no button at all, not even the last one left.
    h.scene().setAlpha("Arrow6", 0.0f);
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("next")}));
    h.scene().setButtonEnabled("next", false);
    h.scene().setButtonEnabled("lever", false);
    EXPECT_EQ(intentIn(h).kind, Intent::Kind::Nothing);
}

TEST(ChildChoice, LeavesStoreAndPolicyAloneAndPlaysOn) {
    Harness h{testing::fixtureDir(), 1, TestController::registerIn};
    ASSERT_TRUE(h.load(34));
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("play")}));
    h.scene().setButtonEnabled("play", false);
    EXPECT_EQ(intentIn(h).kind, Intent::Kind::Nothing);  // only "rate" and the policy are left
}

TEST(ChildChoice, OnTheFinaleTakesTheChosenWayAndNeverQuits) {
    Harness h{testing::fixtureDir(), 1, TestController::registerIn};
    ASSERT_TRUE(h.load(36));
    h.scene().setActive("pop", false);
    EXPECT_EQ(intentIn(h, FinaleChoice::Replay),
              (Intent{Intent::Kind::Tap, h.scene().find("replay")}));
    EXPECT_EQ(intentIn(h, FinaleChoice::Home), (Intent{Intent::Kind::Tap, h.scene().find("home")}));
    // An exit dialog over disabled buttons: the child says no, never yes.
    h.scene().setActive("pop", true);
    for (const char* b : {"replay", "home", "rateUs"}) h.scene().setButtonEnabled(b, false);
    EXPECT_EQ(intentIn(h), (Intent{Intent::Kind::Tap, h.scene().find("no")}));
    h.scene().setButtonEnabled("no", false);
    EXPECT_EQ(intentIn(h).kind, Intent::Kind::Nothing);
}

TEST(ChildChoice, PicksUpWhatWasDroppedLeastOften) {
    Harness h{testing::fixtureDir(), 1, TestController::registerIn};
    ASSERT_TRUE(h.load(35));
    h.scene().setAlpha("Arrow6", 0);  // no hint: any draggable will do
    GameObject& tool = *h.scene().find("lever");
    GameObject& decoy = *h.scene().find("next");
    tool.add<Drag>();
    decoy.add<Drag>();
    const ChildView view(h.engine());
    Random random(1);
    DropCounts dropped{{tool.id(), 2}, {decoy.id(), 1}};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(chooseIntent(view, FinaleChoice::Replay, &random, &dropped),
                  (Intent{Intent::Kind::Drag, &decoy}));
    dropped[decoy.id()] = 2;
    std::set<GameObject*> picked;
    for (int i = 0; i < 20; ++i)
        picked.insert(chooseIntent(view, FinaleChoice::Replay, &random, &dropped).object);
    EXPECT_EQ(picked, (std::set<GameObject*>{&tool, &decoy}));
}

}  // namespace
}  // namespace spud
