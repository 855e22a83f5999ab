// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

namespace spud {

// Ctrl+C (SIGINT), SIGTERM and SIGHUP (a closed terminal) end every kind of run between two
// frames, so the trace is complete up to there and the process exits through its normal path.
// They also cut short a wait for a file to open or for input to arrive.
void installStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();
// A stop signal as messages name it: "signal 15 (SIGTERM)".
std::string stopSignalText(int signal);

}  // namespace spud
