// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The zone protocol: a zone acts only on its own object and on items that match one of its
// rows, by tag or, where a row names one, by the item's name; each matching row logs its line
// and takes the item before the stage's own reaction runs.
#include "kit/trigger_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

// A basket that knows one item by its name and others by their tag, and notes what it took.
class BasketZone final : public TriggerZone {
  public:
    BasketZone()
        : TriggerZone({{"Basket", "", "took the oil", "oil"}, {"Basket", "sack", "took a sack"}}) {}
    std::vector<std::string> taken;

  protected:
    void itemTaken(GameObject& item) override { taken.push_back(item.name()); }
};

struct ZoneScene {
    Harness h;
    GameObject& zone;
    BasketZone& basket;

    explicit ZoneScene(const std::string& zoneName = "Basket")
        : zone(h.scene().create(zoneName)), basket(zone.add<BasketZone>()) {
        zone.add<BoxCollider>();
        h.runFrames(1);
    }
    // An item far from the zone, with a collider and a bare drag handle.
    GameObject& item(const std::string& name, const std::string& tag) {
        GameObject& o = h.scene().create(name);
        o.setTag(tag);
        o.setPosition(Vec3(5, 0, 0));
        o.add<BoxCollider>();
        o.add<Drag>();
        h.runFrames(1);
        return o;
    }
    void enter(GameObject& o) {
        o.setPosition(Vec3(0.2f, 0, 0));
        h.runFrames(1);
    }
};

TEST(TriggerZoneRows, EachRowTakesOnlyItsOwnItemsByNameOrByTag) {
    struct Case {
        const char* name;
        const char* tag;
        std::vector<std::string> logs;  // empty: left alone
    };
    const std::vector<Case> cases = {
        {"oil", "Untagged", {"took the oil"}},
        // The name row takes it first and untags it, so the tag row no longer matches.
        {"oil", "sack", {"took the oil"}},
        {"bori1", "sack", {"took a sack"}},
        {"oil2", "Untagged", {}},  // a name row wants the exact name
        {"bori1", "oil", {}},      // a tag row does not look at names, a name row not at tags
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " tagged " + c.tag);
        ZoneScene s;
        GameObject& o = s.item(c.name, c.tag);
        s.enter(o);
        EXPECT_EQ(s.h.logLines(), c.logs);
        const bool taken = !c.logs.empty();
        EXPECT_EQ(s.basket.taken.size(), c.logs.size());
        EXPECT_EQ(o.get<BoxCollider>()->enabled(), !taken);
        EXPECT_EQ(o.tag(), taken ? "Untagged" : c.tag);
        EXPECT_EQ(o.get<DragHandle>() != nullptr, !taken);
    }
}

TEST(TriggerZoneRows, AZoneOnAnObjectWithAnotherNameDoesNothing) {
    ZoneScene s("Bucket");
    GameObject& oil = s.item("oil", "sack");
    s.enter(oil);
    EXPECT_TRUE(s.h.logLines().empty());
    EXPECT_TRUE(s.basket.taken.empty());
    EXPECT_TRUE(oil.get<BoxCollider>()->enabled());
    EXPECT_EQ(oil.tag(), "sack");
}

}  // namespace
}  // namespace spud
