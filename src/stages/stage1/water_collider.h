#pragma once
#include "platform/component.h"

namespace spud {

// The zone on the watering can's spout. When the hole being watered enters it, the can is
// taken from the finger and set beside the hole (on its right, mirrored, for holes 3 and 4),
// and the controller tilts it.
class WaterCollider : public Component {
  public:
    std::string_view className() const override { return "WaterCollider"; }
    void onTriggerEnter(GameObject& other) override;
};

}  // namespace spud
