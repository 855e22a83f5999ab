// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data/trace.h"

#include <cmath>
#include <ostream>

namespace spud {

void Trace::emit(std::string_view kind, const std::function<void(TraceEvent&)>& fill) {
    ++eventCount_;
    if (!active()) return;
    TraceEvent event;
    // Game time rounded to the microsecond keeps the lines short and stable.
    event["t"] = std::round(time_ * 1e6) / 1e6;
    event["frame"] = frame_;
    event["scene"] = scene_;
    event["ev"] = std::string(kind);
    if (fill) fill(event);
    // Bytes that are not UTF-8 (a file name, a text from a file) are replaced, not fatal.
    if (out_) *out_ << event.dump(-1, ' ', false, TraceEvent::error_handler_t::replace) << '\n';
    for (const auto& listener : listeners_) listener(event);
}

void Trace::flush() {
    if (!out_) return;
    out_->flush();
    if (!*out_) writeFailed_ = true;
}

}  // namespace spud
