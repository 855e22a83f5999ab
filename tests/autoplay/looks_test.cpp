// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/looks.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

// With empty art the object gets no SpriteRenderer at all, which makes the "nothing shown" case.
GameObject& thing(Harness& h, const std::string& name, const std::string& art) {
    GameObject& o = h.scene().create(name);
    if (!art.empty()) o.add<SpriteRenderer>().setAsset(art);
    return o;
}

TEST(Looks, DamagedIsTheArtOnShowNotTheName) {
    Harness h;
    ASSERT_TRUE(h.load(2));
    struct Case {
        const char* art;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"art/stage4/potato_damaged_hole.svg", true},
        {"art/x/damaged.svg", true},
        {"art/common/potato.svg", false},
        {"art/damaged/potato.svg", false},  // a folder name is not the look
        {"", false},                        // nothing shown
    };
    int k = 0;
    for (const Case& c : cases) {
        // Names run from damaged0 to damaged4, so a check that read the name would fail the three
        // cases expecting false.
        GameObject& o = thing(h, "damaged" + std::to_string(k++), c.art);
        EXPECT_EQ(looksDamaged(o), c.damaged) << c.art;
    }
}

TEST(Looks, SortingStartsWithTheFirstDamagedThingAndThenLeavesGoodOnesAlone) {
    Harness h;
    ASSERT_TRUE(h.load(2));
    GameObject* good = &thing(h, "g", "art/common/potato.svg");
    GameObject* bad = &thing(h, "b", "art/stage4/potato_damaged_green.svg");
    SortingByLook looks;
    looks.look({good});
    EXPECT_FALSE(looks.sorting);
    EXPECT_EQ(looks.toPick({good}), std::vector<GameObject*>{good});
    EXPECT_TRUE(looks.wrongPicks({good}).empty());

    // Seeing one damaged thing turns sorting on, and the good potato moves from toPick() to
    // wrongPicks().
    looks.look({good, bad});
    ASSERT_TRUE(looks.sorting);
    EXPECT_EQ(looks.toPick({good, bad}), std::vector<GameObject*>{bad});
    EXPECT_EQ(looks.wrongPicks({good, bad}), std::vector<GameObject*>{good});
    // Once sorting, a screen of good ones only means waiting for the next damaged one.
    looks.look({good});
    // The same call returned the good potato before sorting began.
    EXPECT_TRUE(looks.toPick({good}).empty());
}

}  // namespace
}  // namespace spud
