// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/log.h"

#include <iostream>

#include "platform/core/printable.h"
#include "platform/data/trace.h"

namespace spud {

Log::Log(Trace& trace) : trace_(trace), out_(&std::cerr) {}

// The stream is a terminal more often than not: what files put in a line is shown escaped. The
// trace keeps the exact text (JSON escapes it).
void Log::line(const std::string& text) {
    if (out_ && echo_) *out_ << printable(text) << '\n';
    trace_.emit("log", [&](TraceEvent& e) { e["text"] = text; });
}

}  // namespace spud

namespace spud {

void Log::print(const std::string& text) {
    if (out_) *out_ << printable(text) << '\n';
}

}  // namespace spud
