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
    // Without SA_RESTART: a call blocked on outside input (opening a FIFO nobody has opened from
    // the other end, reading a pipe nothing writes to) returns EINTR, so the run can stop at once
    // instead of waiting for ever.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int stopSignal() {
    return received;
}

std::string stopSignalText(int signal) {
    const std::string number = "signal " + std::to_string(signal);
    switch (signal) {
        case SIGINT:
            return number + " (SIGINT, Ctrl+C)";
        case SIGTERM:
            return number + " (SIGTERM)";
        case SIGHUP:
            return number + " (SIGHUP, the terminal closed)";
        default:
            return number;
    }
}

}  // namespace spud
