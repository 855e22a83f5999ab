// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's log lines always reach the trace; the terminal only while the log echoes (a
// headless run, or a window run with --verbose). Faults are printed either way.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/data/trace.h"

namespace spud {
namespace {

TEST(Log, LinesAlwaysReachTheTraceAndTheTerminalOnlyWhileEchoing) {
    struct Case {
        bool echo;
        const char* printed;
    };
    for (const Case c : {Case{true, " Showel  And Dig  Collision \nerror: x\n"},
                         Case{false, "error: x\n"}}) {
        Trace trace;
        std::vector<std::string> traced;
        trace.addListener([&](const TraceEvent& e) {
            if (e["ev"] == "log") traced.push_back(e["text"].get<std::string>());
        });
        std::ostringstream terminal;
        Log log(trace);
        log.setStream(&terminal);
        log.setEcho(c.echo);
        log.line(" Showel  And Dig  Collision ");
        log.print("error: x");
        EXPECT_EQ(traced, std::vector<std::string>{" Showel  And Dig  Collision "}) << c.echo;
        EXPECT_EQ(terminal.str(), c.printed) << c.echo;
    }
}

}  // namespace
}  // namespace spud
