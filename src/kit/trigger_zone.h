// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace spud {

// What a stage zone is: the object it is bound to (also its class name), the tag an item must
// carry to be taken, and the line it logs when it takes one. A zone that knows its items by
// name instead of by tag gives `itemName`; the tag is then not looked at.
struct ZoneRow {
    std::string_view name;
    std::string_view tag;
    std::string_view logLine;
    std::string_view itemName = {};
};

// The protocol every stage zone follows when a collider enters it: act only on the zone's own
// object and an item with the zone's tag (or name); log the zone's line; take the item
// (collider off, tag "Untagged" so no zone takes it again, drag handle gone so its release
// never sends it home); then hand it to the stage's `itemTaken` to place it and tell the
// controller. A zone with several rows checks each of them in turn, independently.
class TriggerZone : public Component {
  public:
    explicit TriggerZone(ZoneRow row) : rows_{row} {}
    TriggerZone(std::initializer_list<ZoneRow> rows) : rows_(rows) {}
    std::string_view className() const override {
        return rows_.empty() ? std::string_view() : rows_.front().name;
    }
    void onTriggerEnter(GameObject& item) final;

  protected:
    virtual void itemTaken(GameObject& item) = 0;

    // Calls a step of the controller carried by the named object, as a direct call; skipped
    // when the scene lacks the object or it carries no controller.
    void callStage(std::string_view holder, std::string_view step);

  private:
    bool matches(const ZoneRow& row, const GameObject& item) const;

    std::vector<ZoneRow> rows_;
};

}  // namespace spud
