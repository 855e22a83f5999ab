// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <sstream>
#include <vector>

#include "app/pixel_yardstick.h"
#include "app/window_run.h"

namespace spud {

namespace {

// Seconds since this process was started, from the kernel's record (clock-tick resolution).
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name (field 2) may hold spaces; fields after it start past the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double now = boot.tv_sec + boot.tv_nsec * 1e-9;
    return now - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The mean and 99th percentile of a list of times.
struct Spread {
    double mean = 0.0, p99 = 0.0;
};
Spread spreadOf(std::vector<double> times) {
    if (times.empty()) return {};
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    std::sort(times.begin(), times.end());
    const std::size_t p99Index =
        std::min(times.size() - 1, static_cast<std::size_t>(std::ceil(times.size() * 0.99)) - 1);
    return {mean, times[p99Index]};
}

// Minor and major page faults this thread has taken so far: a frame that touches fresh memory
// (a new texture's pixels) pays for each page on this thread.
long threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace

int runFrameBenchmark(const Options& options, const std::filesystem::path& dataDir) {
    // The per-frame log is opened first: a path that cannot be written fails before any work.
    std::ofstream log;
    if (!options.benchLog.empty()) {
        log.open(options.benchLog);
        if (!log) {
            std::cerr << "spudline: --bench-log: cannot write \"" << options.benchLog << "\"\n";
            return 2;
        }
        log << "frame,step_ms,draw_ms,cleared_px,copied_px,blended_px,scaled_px,tinted_px,"
               "background_ms,page_faults,made_now,presented,rects\n";
    }
    int exitCode = 0;
    auto run = openWindowRun(options, dataDir, true, exitCode);
    if (!run) return exitCode;
    sdl::FrontEnd& frontEnd = *run->frontEnd;
    frontEnd.setCheckingChanges(options.checkChanges);

    // The first frame: one step, drawn and presented.
    if (run->step(options) == RunEnd::Failed) return 1;
    frontEnd.drawAndPresent(*run->engine);
    const double firstFrame = secondsSinceProcessStart();

    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(options.benchFrames));
    sdl::PixelWork work;             // summed over the measured frames
    long presented = 0, partly = 0;  // frames presented, and of those by their changes only
    for (int i = 0; i < options.benchFrames; ++i) {
        frontEnd.poll(*run->engine);
        const double start = sdl::FrontEnd::now();
        const double rasterising = frontEnd.backgroundSeconds();
        const long faults = threadPageFaults();
        const RunEnd end = run->step(options);
        const double stepped = sdl::FrontEnd::now();
        const sdl::FramePresented shown = frontEnd.drawAndPresent(*run->engine);
        const double finished = sdl::FrontEnd::now();
        presented += shown.presented ? 1 : 0;
        partly += shown.presented && shown.rects > 0 ? 1 : 0;
        if (options.checkChanges) {
            if (const std::string mismatch = frontEnd.changesMismatch(); !mismatch.empty()) {
                std::cerr << "spudline: --check-changes: frame " << i << " (scene "
                          << run->engine->scene().index() << ", game time " << std::fixed
                          << std::setprecision(3) << run->engine->time()
                          << " s) drawn by its changes: " << mismatch << '\n';
                return 1;
            }
        }
        frames.push_back(finished - start);
        const sdl::PixelWork drawn = frontEnd.lastPixelWork();
        if (log)
            log << i << ',' << (stepped - start) * 1000.0 << ',' << (finished - stepped) * 1000.0
                << ',' << drawn.cleared << ',' << drawn.copied << ',' << drawn.blended << ','
                << drawn.scaled << ',' << drawn.tinted << ','
                << (frontEnd.backgroundSeconds() - rasterising) * 1000.0 << ','
                << threadPageFaults() - faults << ',' << drawn.madeOnTheSpot << ','
                << (shown.presented ? 1 : 0) << ',' << shown.rects << '\n';
        work.cleared += drawn.cleared;
        work.copied += drawn.copied;
        work.blended += drawn.blended;
        if (end == RunEnd::Failed) return 1;
        if (end == RunEnd::Done) break;
    }
    if (log) {
        log.close();
        if (!log) {
            std::cerr << "spudline: --bench-log: writing \"" << options.benchLog << "\" failed\n";
            return 1;
        }
    }
    const Spread frameTimes = spreadOf(frames);
    const double mean = frameTimes.mean, p99 = frameTimes.p99;

    // Before the yardstick's own pictures are allocated.
    const double peakMegabytes = peakResidentMegabytes();
    // The yardstick: a mean frame's pixel work done by a plain loop, in this same run, as many
    // times as there were frames (at least 50): the same work every pass, so its own spread is
    // what the machine adds to the frames' spread.
    const double count = std::max<std::size_t>(1, frames.size());
    const sdl::PixelWork perFrame{work.cleared / count, work.copied / count, work.blended / count};
    constexpr std::size_t kLeastYardstickPasses = 50;
    const Spread yardstickTimes =
        spreadOf(yardstickPasses(perFrame, options.width, options.height,
                                 static_cast<int>(std::max(kLeastYardstickPasses, frames.size()))));
    const double yardstick = yardstickTimes.mean;

    std::cout << std::fixed << std::setprecision(2) << "bench: scene " << options.scene << " at "
              << options.width << "x" << options.height << ", renderer " << frontEnd.rendererName()
              << ", backend " << frontEnd.backendName() << ", " << frames.size() << " frames\n"
              << "first frame presented: " << firstFrame * 1000.0 << " ms after process start\n"
              << "frame time (update + draw): mean " << mean * 1000.0 << " ms, p99 " << p99 * 1000.0
              << " ms\n"
              << "pixel work a frame: cleared " << perFrame.cleared / 1e6 << " Mpx, copied "
              << perFrame.copied / 1e6 << " Mpx, blended " << perFrame.blended / 1e6 << " Mpx\n"
              << "yardstick (that work in a plain loop): " << yardstick * 1000.0 << " ms\n"
              << "mean / yardstick: " << (yardstick > 0.0 ? mean / yardstick : 0.0)
              << ", p99 / mean: " << (mean > 0.0 ? p99 / mean : 0.0) << '\n'
              << "yardstick's own p99 / mean (the machine's share of that spread): "
              << (yardstick > 0.0 ? yardstickTimes.p99 / yardstick : 0.0) << '\n'
              << "peak resident memory: " << peakMegabytes << " MB\n"
              << "frames presented: " << presented << " of " << frames.size() << ", " << partly
              << " of them by their changes only\n";
    if (options.checkChanges)
        std::cout << "changes checked: every frame drawn by its changes equals it drawn whole\n";
    return 0;
}

}  // namespace spud
