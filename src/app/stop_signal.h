// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

// Ctrl+C (SIGINT) and SIGTERM end every kind of run between two frames, so the trace is
// complete up to there and the process exits through its normal path.
void installStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace spud
