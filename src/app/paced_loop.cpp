// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paced_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/core/engine.h"

namespace spud {

namespace {
// After a stall (window dragged, laptop asleep) the game catches up at most this many frames.
constexpr int kMaxCatchUpFrames = 4;
// A loop at rest still wakes this often: a stop signal (Ctrl+C) is seen between steps.
constexpr double kLongestWait = 0.25;
// A timed call due at a frame's time runs in that frame (TimedCalls' own tolerance).
constexpr double kDueTolerance = 1e-6;

int exitCodeOf(RunEnd end) {
    return end == RunEnd::Done ? 0 : 1;
}

void writeCounts(std::ostream& out, const LoopCounts& c) {
    char line[160];
    std::snprintf(line, sizeof line, "%.3f %.4f %ld %ld %ld %.0f\n", c.wall, c.game, c.steps,
                  c.drawn, c.presented, c.pixels);
    out << line << std::flush;
}
}  // namespace

double restingWake(const FrameClock& clock, long nextFrame, double deadline, double now,
                   double longest) {
    const double latest = now + longest;
    if (!std::isfinite(deadline)) return std::max(latest, clock.dueTime());
    const double frames =
        std::ceil(deadline / static_cast<double>(Engine::kFrameTime) - kDueTolerance);
    const double ahead = std::max(0.0, frames - static_cast<double>(nextFrame));
    // Far ahead, only the longest wait matters; the number of steps stays small.
    if (ahead * clock.frameTime() > longest) return std::max(latest, clock.dueTime());
    return clock.dueTime(static_cast<long>(ahead));
}

int runPacedLoop(LoopHost& host, std::ostream* stats) {
    LoopCounts counts;
    // The first picture (frame 0, as the scene loaded) starts the clocks: the time it took is
    // not the game's.
    bool changed = host.draw();
    ++counts.drawn;
    if (changed) ++counts.presented;
    FrameClock clock(Engine::kFrameTime, kMaxCatchUpFrames);
    const double start = host.now();
    clock.start(start);
    const double gameStart = host.gameTime();
    double nextReport = start + 1.0;
    const auto report = [&](double now) {
        counts.wall = now - start;
        counts.game = host.gameTime() - gameStart;
        counts.pixels = host.presentedPixels();
        if (stats) writeCounts(*stats, counts);
    };
    const auto finish = [&](int code) {
        report(host.now());
        return code;
    };

    // The first line says the first picture is up.
    report(start);
    for (;;) {
        const double before = host.now();
        double wake = clock.dueTime();
        // At rest: the picture held still and nothing moves on its own, so the frames before
        // the game's next deadline change nothing; the loop sleeps through them.
        if (!changed && !host.drivenInput() && !host.paused()) {
            wake = restingWake(clock, host.gameFrame(), host.nextDeadline(), before, kLongestWait);
        }
        if (host.paused()) wake = before + kLongestWait;
        clock.plan(wake);
        host.waitUntil(wake);

        const double now = host.now();
        if (now >= nextReport) {
            report(now);
            nextReport = now + 1.0;
        }
        if (host.paused()) {
            // A hidden window takes no steps; its time is not the game's to catch up.
            const PassEvents events = host.poll();
            if (events.closed) return finish(0);
            if (events.leaveAsked) host.leave();
            if (const RunEnd end = host.checkEnd(); end != RunEnd::Continue)
                return finish(exitCodeOf(end));
            if (!host.paused()) clock.resume(host.now());
            continue;
        }
        long due = clock.stepsDue(now);
        const bool stepped = due > 0;
        // The frames a wait slept through, before the input that ended it.
        for (; due > 1; --due) {
            ++counts.steps;
            if (const RunEnd end = host.step(); end != RunEnd::Continue)
                return finish(exitCodeOf(end));
        }
        const PassEvents events = host.poll();
        if (events.closed) return finish(0);
        if (events.leaveAsked) host.leave();
        if (events.resumed || host.paused()) {
            clock.resume(host.now());
            changed = true;
            continue;
        }
        if (due == 1) {
            ++counts.steps;
            if (const RunEnd end = host.step(); end != RunEnd::Continue)
                return finish(exitCodeOf(end));
        }
        if (stepped || events.redraw) {
            changed = host.draw();
            ++counts.drawn;
            if (changed) ++counts.presented;
        }
    }
}

}  // namespace spud
