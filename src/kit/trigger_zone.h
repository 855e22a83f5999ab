#pragma once
#include <string_view>

#include "platform/component.h"

namespace spud {

// What a stage zone is: the object it is bound to (also its class name), the tag an item must
// carry to be taken, and the line it logs when it takes one.
struct ZoneRow {
    std::string_view name;
    std::string_view tag;
    std::string_view logLine;
};

// The protocol every stage zone follows when a collider enters it: act only on the zone's own
// object and an item with the zone's tag; log the zone's line; take the item (collider off,
// tag "Untagged" so no zone takes it again, drag handle gone so its release never sends it
// home); then hand it to the stage's `itemTaken` to place it and tell the controller.
class TriggerZone : public Component {
  public:
    explicit TriggerZone(ZoneRow row) : row_(row) {}
    std::string_view className() const override { return row_.name; }
    void onTriggerEnter(GameObject& item) final;

  protected:
    virtual void itemTaken(GameObject& item) = 0;

    // Calls a step of the controller carried by the named object, as a direct call; skipped
    // when the scene lacks the object or it carries no controller.
    void callStage(std::string_view holder, std::string_view step);

  private:
    ZoneRow row_;
};

}  // namespace spud
