// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <iosfwd>
#include <string>

namespace spud {

class Trace;

// The game's diagnostic lines: plain text, exact, no levels. They go into the trace as "log"
// events and, while echoing (the default), to stderr or another stream as well.
class Log {
  public:
    explicit Log(Trace& trace);
    void line(const std::string& text);
    // Prints to the log's stream without a trace event (engine errors have their own event).
    void print(const std::string& text);
    void setStream(std::ostream* out) { out_ = out; }
    // Whether line() prints as well as traces; print() always prints.
    void setEcho(bool echo) { echo_ = echo; }

  private:
    Trace& trace_;
    std::ostream* out_;
    bool echo_ = true;
};

}  // namespace spud
