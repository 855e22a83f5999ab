#pragma once
#include "platform/core/controller.h"

namespace spud {

// The truck's three wheels, "tyre1" to "tyre3": they turn in place while the truck drives.
void spinWheels(Controller& controller);
void pauseWheels(Controller& controller);
void resumeWheels(Controller& controller);

}  // namespace spud
