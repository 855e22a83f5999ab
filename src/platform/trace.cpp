#include "platform/trace.h"

#include <cmath>
#include <ostream>

namespace spud {

void Trace::emit(std::string_view kind, const std::function<void(TraceEvent&)>& fill) {
    if (!active()) return;
    TraceEvent event;
    // Game time rounded to the microsecond keeps the lines short and stable.
    event["t"] = std::round(time_ * 1e6) / 1e6;
    event["frame"] = frame_;
    event["scene"] = scene_;
    event["ev"] = std::string(kind);
    if (fill) fill(event);
    if (out_) *out_ << event.dump() << '\n';
    for (const auto& listener : listeners_) listener(event);
}

}  // namespace spud
