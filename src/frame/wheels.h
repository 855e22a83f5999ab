// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/controller.h"

namespace spud {

// The truck's three wheels, "tyre1" to "tyre3": they turn in place while the truck drives.
void spinWheels(Controller& controller);
void pauseWheels(Controller& controller);
void resumeWheels(Controller& controller);

}  // namespace spud
