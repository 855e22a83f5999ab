#pragma once
#include "platform/component.h"

namespace spud {

// The zone on the shovel's blade. When the hole being dug enters it, the shovel is taken from
// the finger, set into the hole with its lump of mud showing, and the controller swings it.
class ShowelCollider : public Component {
  public:
    std::string_view className() const override { return "ShowelCollider"; }
    void onTriggerEnter(GameObject& other) override;
};

}  // namespace spud
