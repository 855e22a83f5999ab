// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <charconv>
#include <iostream>

#include "app/window_run.h"
#include "platform/core/number_text.h"
#include "platform/core/printable.h"

namespace fs = std::filesystem;

namespace spud {

namespace {
// "scene3_0.5s.png": the scene asked for and the game time, in its shortest spelling.
std::string screenshotName(int scene, double seconds) {
    return "scene" + std::to_string(scene) + "_" + shortestText(seconds) + "s.png";
}
}  // namespace

int runScreenshots(const Options& options, const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(options.screenshotDir, ec);
    if (ec || !fs::is_directory(options.screenshotDir)) {
        std::cerr << "spudline: --screenshot: cannot make the folder \""
                  << printable(options.screenshotDir) << "\"\n";
        return 2;
    }
    int exitCode = 0;
    auto run = openWindowRun(options, dataDir, true, exitCode);
    if (!run) return exitCode;

    // One run serves the whole list and is only stepped forward, so the times must ascend.
    // Duplicates would save the same file twice: 2, 0.5, 2 becomes 0.5, 2.
    std::vector<double> times = options.screenshotTimes;
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    constexpr double kTimeTolerance = 1e-9;
    for (const double at : times) {
        while (run->engine->time() < at - kTimeTolerance) {
            const RunEnd end = run->step(options);
            if (end == RunEnd::Failed) return 1;
            // A run that ends on the very frame that reaches the time still gets its picture.
            if (end == RunEnd::Done && run->engine->time() < at - kTimeTolerance) {
                std::cerr << "spudline: --screenshot: the run ended at game time "
                          << run->engine->time() << " s, before the picture at " << at << " s\n";
                return 1;
            }
        }
        const fs::path file = fs::path(options.screenshotDir) / screenshotName(options.scene, at);
        try {
            run->frontEnd->draw(*run->engine);
            run->frontEnd->savePng(file);
        } catch (const std::exception& e) {
            std::cerr << "spudline: --screenshot: " << printable(e.what()) << '\n';
            return 1;
        }
        std::cout << printable(file.string()) << '\n';
    }
    return 0;
}

}  // namespace spud
