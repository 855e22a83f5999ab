// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "platform/core/engine.h"

namespace spud::testing {

// The scenes a play-through passes, in order: the main menu, the loading stage and the
// production stages as far as the game has them, then the finale if it is there.
std::vector<int> playChain();
// True when the chain ends in the finale; otherwise the last stage's "next" asks for a scene
// that does not exist yet and the engine goes back to the main menu.
bool chainReachesFinale(const std::vector<int>& chain);
// The scene the game goes to after `scene` when the child plays on.
int sceneAfter(int scene, FinaleChoice finale);

// SPUD_LONG=1 asks for the long forms of the monkey and soak tests.
bool longRun();
// Resident memory of this process, in kilobytes (VmRSS of /proc/self/status).
long residentKilobytes();

// Steps the engine with the driver before each frame until `done` holds or the game time
// runs out; true if it held.
bool driveUntil(Engine& engine, InputDriver& driver, const std::function<bool()>& done,
                double maxSeconds);

}  // namespace spud::testing
