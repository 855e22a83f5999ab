// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/stop_signal.h"

#include <csignal>

namespace spud {

namespace {
volatile std::sig_atomic_t received = 0;

void onStopSignal(int signal) {
    received = signal;
}
}  // namespace

void installStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

int stopSignal() {
    return received;
}

}  // namespace spud
