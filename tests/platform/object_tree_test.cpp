// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

// Checks each axis by itself, so a failure names the axis as well as the case. The tolerance
// absorbs float rounding from the turn and scale arithmetic.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
}

struct ReparentCase {
    const char* label;
    Vec3 parentPosition, parentRotation, parentScale;
    Vec3 childWorldPosition, childWorldRotation;
};

TEST(ObjectTree, ReparentingKeepsTheWorldTransform) {
    const ReparentCase cases[] = {
        {"plain parent", {2, 1, 0}, {0, 0, 0}, {1, 1, 1}, {3, -1, 0}, {0, 0, 30}},
        {"rotated parent", {-1, 2, 0}, {0, 0, 90}, {1, 1, 1}, {0.5f, 0.5f, 0}, {0, 0, -45}},
        {"scaled parent", {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1}, {4, 1, 0}, {0, 0, 10}},
        {"rotated and scaled parent", {1, 1, 0}, {0, 0, 30}, {2, 2, 1}, {-2, 3, 0}, {0, 0, 60}},
    };
    for (const auto& c : cases) {
        // A new scene for every case, so objects of the same name do not pile up.
        Harness h;
        GameObject& parent = h.scene().create("parent");
        parent.setLocalPosition(c.parentPosition);
        parent.setLocalEulerAngles(c.parentRotation);
        parent.setLocalScale(c.parentScale);
        GameObject& child = h.scene().create("child");
        // Set while the child has no parent, when its local values are also its world values.
        child.setPosition(c.childWorldPosition);
        child.setLocalEulerAngles(c.childWorldRotation);
        child.setLocalScale({1.5f, 1.5f, 1});

        // The local values must change for the world ones to stay. For the scaled parent, world
        // (4, 1) becomes local (4 / 2, 1 / 0.5) = (2, 2).
        child.setParent(&parent);
        expectNear(child.position(), c.childWorldPosition, c.label);
        // A plain comparison that does not wrap, so -45 degrees has to come back as -45 and not as
        // 315.
        EXPECT_NEAR(child.eulerAngles().z, c.childWorldRotation.z, 1e-3f) << c.label;
        expectNear(child.lossyScale(), {1.5f, 1.5f, 1}, c.label);
        ASSERT_EQ(child.parent(), &parent);

        // With the parent gone, the local values must equal the original world ones again, which
        // shows that the round trip loses nothing.
        child.setParent(nullptr);
        expectNear(child.position(), c.childWorldPosition, c.label);
        expectNear(child.localEulerAngles(), c.childWorldRotation, c.label);
        expectNear(child.localScale(), {1.5f, 1.5f, 1}, c.label);
    }
}

TEST(ObjectTree, ReparentingUnderAnObjectTurnedOverKeepsThePlaceOnScreen) {
    Harness h;
    GameObject& parent = h.scene().create("parent");
    parent.setLocalEulerAngles({180, 0, 0});
    parent.setLocalPosition({1, 0, 0});
    GameObject& child = h.scene().create("child");
    child.setPosition({2, 1, 0});
    // Half a turn about x flips y and z, so world (2, 1, 0) under a parent at x = 1 becomes local
    // (1, -1, 0).
    child.setParent(&parent);
    expectNear(child.position(), {2, 1, 0}, "flipped parent");
}

TEST(ObjectTree, ChildrenFollowTheirParent) {
    Harness h;
    GameObject& truck = h.scene().create("truck");
    GameObject& wheel = h.scene().create("wheel", &truck);
    wheel.setLocalPosition({1, -0.5f, 0});
    truck.setPosition({5, 2, 0});
    expectNear(wheel.position(), {6, 1.5f, 0}, "wheel");
    // Setting the world position moves only the wheel. Its local position becomes the difference
    // from the truck, (0 - 5, 0 - 2).
    wheel.setPosition({0, 0, 0});
    expectNear(wheel.localPosition(), {-5, -2, 0}, "wheel local");
}

TEST(ObjectTree, FindsByExactAndBuiltNames) {
    Harness h;
    h.scene().create("plant5");
    h.scene().create("p3a");
    // The parts are joined into one name, "plant" and 5 into "plant5". The whole name must match,
    // so neither "plant50" nor the bare "plant" finds it.
    EXPECT_NE(h.scene().find("plant", 5), nullptr);
    EXPECT_NE(h.scene().find("p", 3, "a"), nullptr);
    EXPECT_EQ(h.scene().find("plant", 50), nullptr);
    EXPECT_EQ(h.scene().find("plant"), nullptr);
}

TEST(ObjectTree, ActionsOnMissingNamesAreSkipped) {
    Harness h;
    // A missing name is passed over without throwing and without an error in the trace.
    h.scene().playSound("nothing");
    h.scene().setAlpha("nothing", 0);
    h.scene().setButtonEnabled("nothing", false);
    h.scene().pauseTweens("nothing");
    EXPECT_TRUE(h.eventsOf("error").empty());
}

TEST(ObjectTree, ActivationFollowsTheHierarchy) {
    Harness h;
    GameObject& panel = h.scene().create("panel");
    GameObject& label = h.scene().create("label", &panel);
    panel.setActive(false);
    // The child's own switch is left alone, so only activeInHierarchy shows that its parent is
    // off.
    EXPECT_TRUE(label.activeSelf());
    EXPECT_FALSE(label.activeInHierarchy());
}

TEST(ObjectTree, VisitGoesDepthFirstParentFirst) {
    Harness h;
    GameObject& a = h.scene().create("a");
    GameObject& b = h.scene().create("b", &a);
    h.scene().create("c", &b);
    h.scene().create("d", &a);
    std::string order;
    a.visit([&](GameObject& o) { order += o.name(); });
    // The whole branch under b comes before its sibling d; going level by level would give "abdc".
    EXPECT_EQ(order, "abcd");
}

}  // namespace
}  // namespace spud
