// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_mode.h"

#include <algorithm>
#include <cmath>

#include "app/window_run.h"
#include "frame/leave_game.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

#include "frame/sequence.h"
#endif

namespace spud {

namespace {
// Shorter waits than this are not worth a sleep: the system's timer would overshoot them.
constexpr double kShortestSleep = 0.002;
// After a stall (window dragged, laptop asleep) the game catches up at most this many frames.
constexpr int kMaxCatchUpFrames = 4;
// Frame intervals this close to one frame time count as exactly one, so vsync jitter does not
// make a frame take zero or two steps.
constexpr double kVsyncSnap = 0.002;
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// In a browser the page owns the loop: each animation frame calls in once, and the game takes
// the same fixed steps as on the desktop for the time that passed.
struct BrowserLoop {
    Options options;
    std::unique_ptr<WindowRun> run;
    double previous = 0.0;
    double accumulator = 0.0;
    // What the frames cost: the time spent inside each call, not the time between them.
    long frames = 0;
    double busy = 0.0;
    double longest = 0.0;
};

void stopLoop(const BrowserLoop& loop, int code) {
    emscripten_cancel_main_loop();
    const double mean = loop.frames > 0 ? loop.busy / loop.frames : 0.0;
    std::printf(
        "spudline: run ended (exit %d) after %ld frames, %.2f ms a frame on average, "
        "%.2f ms the longest\n",
        code, loop.frames, mean * 1000.0, loop.longest * 1000.0);
    std::fflush(stdout);
    // The run's own exit code for the page; a cancelled loop alone would end it with none.
    emscripten_force_exit(code);
}

void browserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    WindowRun& run = *loop.run;
    // A closed tab ends the page; the quit event a browser sends has nothing to close.
    const bool resumed = run.frontEnd->poll(*run.engine).resumed;
    const double now = sdl::FrontEnd::now();
    // A page shown again goes on from where it stopped, not from where the clock is.
    if (resumed) loop.previous = now;
    // A hidden page gets no animation frames at all; this is for the frame it hid in.
    if (run.engine->paused()) return;
    const double frameTime = Engine::kFrameTime;
    double elapsed = now - loop.previous;
    loop.previous = now;
    if (std::abs(elapsed - frameTime) < kVsyncSnap) elapsed = frameTime;
    loop.accumulator += std::min(elapsed, kMaxCatchUpFrames * frameTime);
    while (loop.accumulator >= frameTime) {
        loop.accumulator -= frameTime;
        const RunEnd end = run.step(loop.options);
        if (end == RunEnd::Continue) continue;
        // A page cannot close itself: quitting goes back to the menu, as a fresh start would.
        if (end == RunEnd::Done && run.engine->quitRequested() && !loop.options.untilScene &&
            !loop.options.maxSeconds) {
            run.engine->resumeAfterQuit();
            run.engine->requestScene(sequence::kMainMenu);
            continue;
        }
        stopLoop(loop, end == RunEnd::Done ? 0 : 1);
        return;
    }
    run.frontEnd->drawAndPresent(*run.engine);
    const double spent = sdl::FrontEnd::now() - now;
    loop.busy += spent;
    loop.longest = std::max(loop.longest, spent);
    if (++loop.frames == 1) {
        // The page reads this line to know the first picture is up, and how it was drawn.
        std::printf("spudline: first frame drawn (renderer %s)\n",
                    run.frontEnd->rendererName().c_str());
        std::fflush(stdout);
    }
}
}  // namespace
#endif

int runWindowMode(const Options& options, const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    // Lives until the page closes: the browser calls into it after main has returned.
    static BrowserLoop loop;
    int code = 0;
    loop.options = options;
    loop.run = openWindowRun(options, dataDir, false, code);
    if (!loop.run) return code;
    loop.previous = sdl::FrontEnd::now();
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, 1);
    return 0;
#endif
    if (!options.screenshotDir.empty()) return runScreenshots(options, dataDir);
    if (options.benchFrames > 0) return runFrameBenchmark(options, dataDir);

    int exitCode = 0;
    auto run = openWindowRun(options, dataDir, false, exitCode);
    if (!run) return exitCode;
    if (options.untilScene && run->engine->scene().index() == *options.untilScene) return 0;

    const double frameTime = Engine::kFrameTime;
    double previous = sdl::FrontEnd::now();
    double accumulator = 0.0;
    for (;;) {
        const sdl::PollResult polled = run->frontEnd->poll(*run->engine);
        if (polled.closed) return 0;
        // A kiosk's close or Alt+F4: the grown-ups' gate decides; its pass quits in a step.
        if (polled.leaveAsked) leaveGame(*run->engine);
        const double now = sdl::FrontEnd::now();
        // A window shown again goes on from where it stopped, not from where the clock is.
        if (polled.resumed) previous = now;
        if (run->engine->paused()) {
            // Nothing to draw for a hidden window: wait a frame and look again.
            sdl::FrontEnd::sleep(frameTime);
            continue;
        }
        double elapsed = now - previous;
        previous = now;
        if (std::abs(elapsed - frameTime) < kVsyncSnap) elapsed = frameTime;
        accumulator += std::min(elapsed, kMaxCatchUpFrames * frameTime);
        while (accumulator >= frameTime) {
            accumulator -= frameTime;
            switch (run->step(options)) {
                case RunEnd::Continue:
                    break;
                case RunEnd::Done:
                    return 0;
                case RunEnd::Failed:
                    return 1;
            }
        }
        run->frontEnd->drawAndPresent(*run->engine);
        // Wait out what is left of the frame instead of spinning. A present that waited for the
        // screen leaves nothing to wait; one that did not (no vsync, a hidden window, or a
        // software GL driver that reports vsync but never waits) leaves the rest of the frame.
        const double left = frameTime - accumulator - (sdl::FrontEnd::now() - now);
        if (left > kShortestSleep) sdl::FrontEnd::sleep(left);
    }
}

}  // namespace spud
