#include "app/window_mode.h"

#include <algorithm>
#include <cmath>

#include "app/window_run.h"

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

int runWindowMode(const Options& options, const std::filesystem::path& dataDir) {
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
        if (run->frontEnd->poll(*run->engine).closed) return 0;
        const double now = sdl::FrontEnd::now();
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
