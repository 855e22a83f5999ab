// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/harness.h"

namespace spud::testing {

// The game's own scene files in a folder of the test's choosing: the listed scene indices
// copied from the repository, plus a plain stand-in for stage 1 when asked for, and the real
// assets linked in. Lets a test see exactly which scene a step asked for.
std::filesystem::path gameScenesOnly(const std::string& label, std::initializer_list<int> indices,
                                     bool stageOneStandIn);

// Taps a named object: finger down on its world position, one frame, finger up, one frame.
void tap(Harness& h, const std::string& objectName);
// Holds the finger on a named object for that long, then lifts it and runs one frame.
void hold(Harness& h, const std::string& objectName, double seconds);
// While the grown-up gate asks for its code: the name of the key of the next digit (right) or
// of another key (wrong); empty when the gate asks nothing.
std::string gateTile(Harness& h, bool right);
// Passes the open grown-up gate as a parent does: a full hold, then the code named in words.
void passGate(Harness& h);
// Releases the back key before the next frame and runs that frame.
void backKey(Harness& h);

// Game times at which the named step ran on the given controller, in order.
std::vector<double> stepTimes(const Harness& h, const std::string& step);
// Index of the scene loaded last.
int currentScene(const Harness& h);

}  // namespace spud::testing
