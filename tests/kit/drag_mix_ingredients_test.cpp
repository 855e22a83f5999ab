// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/drag_mix_ingredients.h"

#include <gtest/gtest.h>

#include "kit/kit_fixture.h"
#include "platform/collision/collider.h"

namespace spud {
namespace {

using testing::Harness;
using testing::object;
using testing::sprite;

constexpr int kBowlScene = 24;

struct Orders {
    // The bystander's order must stay at 10 throughout, which shows that the shift does not reach
    // it.
    int spoon, tip, shine, bystander;
    bool operator==(const Orders&) const = default;
};

Orders ordersOf(Harness& h) {
    return {sprite(h, "spoon").sortingOrder(), sprite(h, "tip").sortingOrder(),
            sprite(h, "shine").sortingOrder(), sprite(h, "bystander").sortingOrder()};
}

TEST(ChangeOrder, ShiftsEverySpriteOfTheTreeAndKeepsTheirDifferences) {
    Harness h;
    ASSERT_TRUE(h.load(kBowlScene));
    auto& mix = *object(h, "spoon").get<DragMixIngredients>();
    // The starting orders are 10, 3 and 12, so a shift of -50 gives -40, -47 and -38.
    mix.changeOrder(-50);
    // Plain and tiled sprites at every depth; "handle" has neither and is skipped.
    EXPECT_EQ(ordersOf(h), (Orders{-40, -47, -38, 10}));
    // Shifts add up: 7 is applied to the current orders, not to the starting ones, so -40 becomes
    // -33.
    mix.changeOrder(7);
    EXPECT_EQ(ordersOf(h), (Orders{-33, -40, -31, 10}));
}

TEST(DragMixIngredients, RecordsItsLocalPositionOnStart) {
    Harness h;
    ASSERT_TRUE(h.load(kBowlScene));
    h.runFrames(1);
    EXPECT_EQ(object(h, "spoon").get<DragMixIngredients>()->pos, Vec3(-2, 0, 0));
}

// The bowl is the open rectangle x 1.16 .. 2.31, y 0.67 .. 2.55.
TEST(DoBasicCollison, PlacesOnlyStrictlyInsideTheBowl) {
    struct Case {
        Vec3 at;
        bool placed;
    };
    // Two points lie inside. The next four lie exactly on one edge each, with the other coordinate
    // inside, so a comparison that let an edge count would fail here.
    const Case cases[] = {
        {{1.5f, 1.0f, 0.0f}, true},   {{2.3f, 2.5f, 0.0f}, true},   {{1.16f, 1.0f, 0.0f}, false},
        {{2.31f, 1.0f, 0.0f}, false}, {{1.5f, 0.67f, 0.0f}, false}, {{1.5f, 2.55f, 0.0f}, false},
        {{0.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.at.x << ", " << c.at.y);
        // A new scene for each case, because a placement removes components and shifts orders for
        // good.
        Harness h;
        ASSERT_TRUE(h.load(kBowlScene));
        h.runFrames(1);
        GameObject& spoon = object(h, "spoon");
        auto& mix = *spoon.get<DragMixIngredients>();
        auto& collider = *spoon.get<BoxCollider>();
        spoon.setPosition(c.at);
        EXPECT_EQ(mix.doBasicCollison(), c.placed);
        if (c.placed) {
            EXPECT_EQ(sprite(h, "Arrow").alpha(), 0.0f);
            EXPECT_FALSE(mix.enabled());
            EXPECT_FALSE(collider.enabled());
            EXPECT_EQ(ordersOf(h), (Orders{-40, -47, -38, 10}));
            // The references mix and collider must not be used after this frame when the spoon was
            // placed, so the checks below go through the object.
            h.runFrames(1);
            EXPECT_EQ(testing::attachedCount<DragMixIngredients>(spoon), 0u);
            EXPECT_EQ(testing::attachedCount<BoxCollider>(spoon), 0u);
        } else {
            EXPECT_EQ(sprite(h, "Arrow").alpha(), 1.0f);
            EXPECT_TRUE(mix.enabled());
            EXPECT_TRUE(collider.enabled());
            EXPECT_EQ(ordersOf(h), (Orders{10, 3, 12, 10}));
            h.runFrames(1);
            EXPECT_EQ(testing::attachedCount<DragMixIngredients>(spoon), 1u);
        }
    }
}

}  // namespace
}  // namespace spud
