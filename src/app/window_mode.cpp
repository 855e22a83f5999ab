// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_mode.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "app/frame_clock.h"
#include "app/paced_loop.h"
#include "app/window_run.h"
#include "frame/leave_game.h"
#include "platform/core/printable.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

#include "frame/sequence.h"
#endif

namespace spud {

namespace {
// Waits shorter than this go to a plain sleep: an event wait counts whole milliseconds.
constexpr double kShortestEventWait = 0.002;

// The desktop window's side of the paced loop: SDL's clock, events and drawing, and the
// engine's steps.
class WindowLoopHost final : public LoopHost {
  public:
    WindowLoopHost(WindowRun& run, const Options& options) : run_(run), options_(options) {}

    double now() override { return sdl::FrontEnd::now(); }
    void waitUntil(double wake) override {
        for (;;) {
            const double left = wake - now();
            if (left <= 0) return;
            if (left < kShortestEventWait) {
                sdl::FrontEnd::sleep(left);
                return;
            }
            // Whole milliseconds short of the wake for events; the rest is slept precisely.
            if (sdl::FrontEnd::waitForEvent(left - 0.001)) return;
        }
    }
    PassEvents poll() override {
        const sdl::PollResult polled = run_.frontEnd->poll(*run_.engine);
        return PassEvents{polled.closed, polled.leaveAsked, polled.resumed, polled.redraw};
    }
    void leave() override { leaveGame(*run_.engine); }
    bool paused() override { return run_.engine->paused(); }
    RunEnd step() override { return run_.step(options_); }
    RunEnd checkEnd() override { return runEndAfterFrame(options_, *run_.engine); }
    bool draw() override {
        const sdl::FramePresented frame = run_.frontEnd->drawAndPresent(*run_.engine);
        pixels_ += frame.pixels;
        return frame.presented;
    }
    double presentedPixels() const override { return pixels_; }
    bool drivenInput() override { return run_.driver != nullptr; }
    double gameTime() override { return run_.engine->time(); }
    long gameFrame() override { return run_.engine->frame(); }
    double nextDeadline() override { return run_.engine->nextDeadline(); }

  private:
    WindowRun& run_;
    const Options& options_;
    double pixels_ = 0.0;
};
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// After a stall (a busy page) the game catches up at most this many frames.
constexpr int kBrowserCatchUpFrames = 4;

// In a browser the page owns the loop: each animation frame calls in once, and the game takes
// the same fixed steps as on the desktop for the time that passed.
struct BrowserLoop {
    Options options;
    std::unique_ptr<WindowRun> run;
    FrameClock clock{Engine::kFrameTime, kBrowserCatchUpFrames};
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
    if (resumed) loop.clock.resume(now);
    // A hidden page gets no animation frames at all; this is for the frame it hid in.
    if (run.engine->paused()) return;
    for (long due = loop.clock.stepsDue(now); due > 0; --due) {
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
    // The page calls again at the display's next frame.
    loop.clock.plan(loop.clock.dueTime());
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

namespace {
// The flag naming the same file as --frame-stats, if one does: opening the figures would empty
// that file (a trace being written, the script about to be read, the settings).
const char* flagSharingFile(const Options& options, const std::string& path) {
    const std::pair<const char*, const std::string*> others[] = {
        {"--trace", &options.traceFile},
        {"--script", &options.scriptFile},
        {"--settings", &options.settingsFile},
    };
    for (const auto& [flag, other] : others) {
        if (other->empty() || *other == "-") continue;
        std::error_code ec;
        if (*other == path || std::filesystem::equivalent(*other, path, ec)) return flag;
    }
    return nullptr;
}
}  // namespace

int runWindowMode(const Options& options, const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    // Lives until the page closes: the browser calls into it after main has returned.
    static BrowserLoop loop;
    int code = 0;
    loop.options = options;
    loop.run = openWindowRun(options, dataDir, false, code);
    if (!loop.run) return code;
    loop.clock.start(sdl::FrontEnd::now());
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, 1);
    return 0;
#endif
    if (!options.screenshotDir.empty()) return runScreenshots(options, dataDir);
    if (options.benchFrames > 0) return runFrameBenchmark(options, dataDir);

    // Refused before any window opens.
    std::ofstream stats;
    if (!options.frameStats.empty()) {
        if (const char* flag = flagSharingFile(options, options.frameStats)) {
            std::cerr << "spudline: --frame-stats: \"" << printable(options.frameStats)
                      << "\" is the " << flag << " file too; name a file of its own\n";
            return 2;
        }
        stats.open(options.frameStats);
        if (!stats) {
            std::cerr << "spudline: --frame-stats: cannot write \"" << printable(options.frameStats)
                      << "\"\n";
            return 2;
        }
    }
    int exitCode = 0;
    auto run = openWindowRun(options, dataDir, false, exitCode);
    if (!run) return exitCode;
    if (options.untilScene && run->engine->scene().index() == *options.untilScene) return 0;
    WindowLoopHost host(*run, options);
    const int ended = runPacedLoop(host, stats.is_open() ? &stats : nullptr);
    if (stats.is_open() && !stats) {
        std::cerr << "spudline: --frame-stats: writing \"" << printable(options.frameStats)
                  << "\" failed\n";
        return ended == 0 ? 1 : ended;
    }
    return ended;
}

}  // namespace spud
