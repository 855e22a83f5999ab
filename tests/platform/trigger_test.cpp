// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "support/finger.h"
#include "support/harness.h"
#include "support/pointer_probe.h"

namespace spud {
namespace {

using testing::Harness;
using testing::makeBox;
using testing::newRecord;
using testing::PointerProbe;
using Strings = std::vector<std::string>;

// The defaults describe an unturned unit box centred on its object, so a table row spells out only
// what differs. Size and offset belong to the collider and are subject to the object's rotation
// and scale; position is relative to the parent, if there is one.
struct Placement {
    Vec2 position;
    float rotation = 0.0f;  // degrees about z
    Vec2 scale{1, 1};
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
};

// Position, rotation and scale are set as local values, so with a parent the box lands wherever
// the parent's transform carries it.
GameObject& place(Scene& scene, const std::string& name, const Placement& p,
                  GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent);
    o.setLocalPosition(Vec3(p.position, 0));
    o.setLocalEulerAngles(Vec3(0, 0, p.rotation));
    o.setLocalScale(Vec3(p.scale, 1));
    auto& c = o.add<BoxCollider>();
    c.setSize(p.size);
    c.setOffset(p.offset);
    return o;
}

TEST(ColliderGeometry, RotatedAndScaledBoxesOverlapOnlyWhenTheirInsidesMeet) {
    struct Case {
        const char* what;
        Placement a, b;
        bool overlap;
    };
    // A unit box turned by 45 degrees reaches 0.707 from its centre along x. Placed at 1.2 its tip
    // is at 0.493, inside the other box's edge at 0.5; at 1.3 the tip is at 0.593 and misses. By
    // the corner at (1.1, 1.1) the bounds begin at 0.393 and do meet, but the slanted edge passes
    // the corner by. Two diamonds touch when their centres are 1 apart along the diagonal: 0.69 in
    // x and y gives 0.976, a real overlap. Touching alone never counts here.
    const Case cases[] = {
        {"plain overlap", {{0, 0}}, {{0.9f, 0.3f}}, true},
        {"edges touching", {{0, 0}}, {{1, 0.2f}}, false},
        {"corners touching", {{0, 0}}, {{1, 1}}, false},
        {"apart", {{0, 0}}, {{3, 0}}, false},
        {"contained", {{0, 0}, 0, {1, 1}, {4, 4}}, {{0.5f, 0.5f}}, true},
        {"diamond reaching into a side", {{0, 0}}, {{1.2f, 0}, 45}, true},
        {"diamond just short of a side", {{0, 0}}, {{1.3f, 0}, 45}, false},
        {"diamond by a corner: bounds meet, shapes do not", {{0, 0}}, {{1.1f, 1.1f}, 45}, false},
        {"diamonds touching along a slanted edge",
         {{0, 0}, 45},
         {{0.70710678f, 0.70710678f}, 45},
         false},
        {"diamonds pressed together along a slanted edge",
         {{0, 0}, 45},
         {{0.69f, 0.69f}, 45},
         true},
        {"turned a quarter, touching", {{0, 0}, 90, {1, 1}, {2, 1}}, {{1, 0}}, false},
        {"turned a quarter, reaching", {{0, 0}, 90, {1, 1}, {2, 1}}, {{0, 1.4f}}, true},
        // A shovel turned upright: its blade zone sits above it, not to its right.
        {"turned blade meets the hole above",
         {{0, 0}, 90, {1, 1}, {2, 0.2f}, {1, 0}},
         {{0, 1.5f}, 0, {1, 1}, {0.5f, 0.5f}},
         true},
        {"turned blade misses the hole to the side",
         {{0, 0}, 90, {1, 1}, {2, 0.2f}, {1, 0}},
         {{1.5f, 0}, 0, {1, 1}, {0.5f, 0.5f}},
         false},
        {"scaled up, reaching", {{0, 0}, 0, {2, 2}}, {{1.4f, 0}}, true},
        {"scaled up, touching", {{0, 0}, 0, {2, 2}}, {{1.5f, 0}}, false},
        {"mirrored by a negative scale", {{0, 0}, 0, {-1, 1}, {1, 1}, {1, 0}}, {{-1, 0}}, true},
        {"mirrored, away on the other side", {{0, 0}, 0, {-1, 1}, {1, 1}, {1, 0}}, {{1, 0}}, false},
        {"rotated and scaled, reaching",
         {{0, 0}, 30, {3, 0.5f}},
         {{1.2f, 0.9f}, 0, {1, 1}, {0.2f, 0.2f}},
         true},
        {"rotated and scaled, beside",
         {{0, 0}, 30, {3, 0.5f}},
         {{-0.3f, 0.9f}, 0, {1, 1}, {0.2f, 0.2f}},
         false},
        {"zero size never overlaps", {{0, 0}, 0, {1, 1}, {0, 1}}, {{0, 0}}, false},
        {"zero scale never overlaps", {{0, 0}, 0, {0, 1}}, {{0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        auto& a = *place(h.scene(), "a", c.a).get<BoxCollider>();
        auto& b = *place(h.scene(), "b", c.b).get<BoxCollider>();
        // Asked both ways round, since the answer must not depend on which collider is asked.
        EXPECT_EQ(a.overlaps(b), c.overlap);
        EXPECT_EQ(b.overlaps(a), c.overlap);
    }
}

TEST(ColliderGeometry, CollidersFollowTheirParentsTransform) {
    Harness h;
    GameObject& parent = h.scene().create("parent");
    parent.setPosition(Vec3(2, 0, 0));
    parent.setLocalEulerAngles(Vec3(0, 0, 90));
    parent.setLocalScale(Vec3(2, 2, 1));
    // One unit along the parent's x: world (2, 2) once turned and doubled.
    auto& child =
        *place(h.scene(), "child", {{1, 0}, 0, {1, 1}, {0.5f, 0.5f}}, &parent).get<BoxCollider>();
    EXPECT_TRUE(child.containsWorldPoint({2, 2}));
    EXPECT_TRUE(child.containsWorldPoint({2.49f, 2.49f}));
    // (3, 0) is where the child would sit if only the parent's position were applied and its turn
    // and scale were ignored.
    EXPECT_FALSE(child.containsWorldPoint({3, 0}));
    // The child's half-unit box is doubled to one unit, so it reaches up to y = 2.5, and the probe
    // starts at 2.4. Without the doubling the child would end at 2.25 and the two would miss each
    // other.
    auto& probe = *place(h.scene(), "probe", {{2, 2.9f}, 0, {1, 1}, {1, 1}}).get<BoxCollider>();
    EXPECT_TRUE(child.overlaps(probe));
}

TEST(ColliderGeometry, PointsOnTheEdgeCountAsInside) {
    struct Case {
        const char* what;
        Placement box;
        Vec2 point;
        bool inside;
    };
    // Unlike overlaps(), which needs the insides to meet, a point exactly on the border is
    // contained. The point (0.45, 0.45) lies within the diamond's bounds of 0.707, but its
    // coordinates add up to 0.9, beyond the slanted edge where they add up to 0.707. A box without
    // size does not even contain its own centre.
    const Case cases[] = {
        {"centre", {{0, 0}}, {0, 0}, true},
        {"on an edge", {{0, 0}}, {0.5f, 0.1f}, true},
        {"on a corner", {{0, 0}}, {-0.5f, -0.5f}, true},
        {"just outside", {{0, 0}}, {0.501f, 0}, false},
        {"offset box, at the object", {{0, 0}, 0, {1, 1}, {1, 1}, {2, 0}}, {0, 0}, false},
        {"offset box, at its centre", {{0, 0}, 0, {1, 1}, {1, 1}, {2, 0}}, {2, 0}, true},
        {"diamond tip", {{0, 0}, 45}, {0.7f, 0}, true},
        {"diamond, inside the bounds but outside the shape", {{0, 0}, 45}, {0.45f, 0.45f}, false},
        {"zero size contains nothing", {{0, 0}, 0, {1, 1}, {0, 0}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        EXPECT_EQ(place(h.scene(), "box", c.box).get<BoxCollider>()->containsWorldPoint(c.point),
                  c.inside);
    }
}

// Gives each test a fresh harness and an empty record. Boxes made with zone() report into the
// record, while plain makeBox() objects stay silent, so a pair of zone and item yields lines from
// the zone's side only.
class TriggerTest : public ::testing::Test {
  protected:
    GameObject& zone(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        GameObject& o = makeBox(h.scene(), name, at, size);
        o.add<PointerProbe>(record, PointerProbe::Role::Zone);
        return o;
    }
    Harness h;
    PointerProbe::Record record = newRecord();
};

TEST_F(TriggerTest, ZonesHearEnterStayAndExitWithTheOtherObject) {
    zone("zone", {0, 0});
    // The zone covers -1 to 1 and the item is 0.5 wide. At 0.9 its left edge is at 0.65, inside
    // the zone; at 1.25 the edge is exactly at 1, which no longer overlaps and so counts as
    // leaving.
    GameObject& item = makeBox(h.scene(), "item", {5, 0}, {0.5f, 0.5f});
    item.setTag("Potato");
    h.runFrames(1);
    EXPECT_TRUE(record->empty());
    item.setPosition(Vec3(0.9f, 0, 0));
    h.runFrames(2);
    item.setPosition(Vec3(1.25f, 0, 0));  // touching the zone's edge only
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"enter zone item", "stay zone item", "exit zone item"}));
    h.runFrames(2);
    EXPECT_EQ(record->size(), 3u);
}

TEST_F(TriggerTest, AColliderEnabledInsideAZoneEntersOnceThenStays) {
    zone("zone", {0, 0});
    GameObject& item = makeBox(h.scene(), "item", {0.2f, 0}, {0.5f, 0.5f});
    item.get<BoxCollider>()->setEnabled(false);
    h.runFrames(2);
    EXPECT_TRUE(record->empty());
    item.get<BoxCollider>()->setEnabled(true);
    h.runFrames(3);
    EXPECT_EQ(*record, (Strings{"enter zone item", "stay zone item", "stay zone item"}));
    record->clear();
    item.get<BoxCollider>()->setEnabled(false);
    h.runFrames(2);
    EXPECT_EQ(*record, Strings{"exit zone item"});
    record->clear();
    // The object is switched off before its collider is switched on again, so no frame ever sees
    // both active.
    item.setActive(false);
    item.get<BoxCollider>()->setEnabled(true);
    h.runFrames(2);
    EXPECT_TRUE(record->empty()) << "inactive objects take no part";
}

TEST_F(TriggerTest, OnlyPairsWithATriggerCountAndBothSidesHear) {
    // Both boxes carry probes here, unlike in the tests above, so that each side of the pair can
    // be heard.
    GameObject& solid = zone("solid", {0, 0});
    solid.get<BoxCollider>()->setTrigger(false);
    GameObject& other = zone("other", {0.5f, 0});
    other.get<BoxCollider>()->setTrigger(false);
    h.runFrames(1);
    EXPECT_TRUE(record->empty());
    other.get<BoxCollider>()->setTrigger(true);
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"enter solid other", "enter other solid"}));
}

TEST_F(TriggerTest, DeliveryFollowsSceneOrderAndLeavingComesFirst) {
    zone("first", {0, 0});
    zone("second", {4, 0});
    zone("third", {0, 0});
    // The item is created last and has no probe. Of the two zones at the origin, "first" therefore
    // hears of "third" before either of them hears of the item, and "second" at x = 4 hears
    // nothing yet.
    GameObject& item = makeBox(h.scene(), "item", {0, 0}, {0.5f, 0.5f});
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"enter first third", "enter third first", "enter first item",
                                "enter third item"}));
    record->clear();
    item.setPosition(Vec3(4, 0, 0));
    h.runFrames(1);
    EXPECT_EQ(*record, (Strings{"exit first item", "exit third item", "stay first third",
                                "stay third first", "enter second item"}));
}

TEST_F(TriggerTest, OverlapsAreTakenAtThePositionsTheDragStepsProduced) {
    zone("zone", {0, 0});
    // A handler that moves its object into the zone in its drag step.
    GameObject& item = makeBox(h.scene(), "item", {-4, 0}, {0.5f, 0.5f});
    // Added without the Zone role: this probe contributes the press and drag lines, and the enter
    // line comes from the zone.
    auto& mover = item.add<PointerProbe>(record);
    mover.duringDrag = [](PointerProbe& p) { p.gameObject().setPosition(Vec3(0, 0, 0)); };
    // The finger object is gone after this statement, yet the press stays down and leads to the
    // drag in the frames that follow. The record holds a single drag, so the enter cannot have
    // waited for another drag step.
    testing::Finger(h.engine()).down({-4, 0});
    h.runFrames(2);
    EXPECT_EQ(*record, (Strings{"press item", "drag item", "enter zone item"}));
}

TEST_F(TriggerTest, DestroyedObjectsAreForgottenWithoutLeaving) {
    zone("zone", {0, 0});
    GameObject& item = makeBox(h.scene(), "item", {0, 0}, {0.5f, 0.5f});
    h.runFrames(1);
    // The two were overlapping when the item was destroyed. Three more frames give a late exit or
    // a further stay time to appear, and the tracked pairs must be empty as well.
    item.destroy();
    h.runFrames(3);
    EXPECT_EQ(*record, Strings{"enter zone item"});
    EXPECT_TRUE(h.engine().triggers().overlaps().empty());
}

}  // namespace
}  // namespace spud
