// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/last_resort.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/printable.h"

namespace spud {

namespace {
[[noreturn]] void onTerminate() {
    std::string what = "an unknown error";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    // Streams may be what failed; one write of the whole line, then out without unwinding.
    const std::string line = "spudline: internal error, the game stops: " + printable(what) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}
}  // namespace

void installLastResortHandler() {
    std::set_terminate(onTerminate);
}

}  // namespace spud
