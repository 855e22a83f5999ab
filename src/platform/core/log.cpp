#include "platform/core/log.h"

#include <iostream>

#include "platform/data/trace.h"

namespace spud {

Log::Log(Trace& trace) : trace_(trace), out_(&std::cerr) {}

void Log::line(const std::string& text) {
    if (out_) *out_ << text << '\n';
    trace_.emit("log", [&](TraceEvent& e) { e["text"] = text; });
}

}  // namespace spud

namespace spud {

void Log::print(const std::string& text) {
    if (out_) *out_ << text << '\n';
}

}  // namespace spud
