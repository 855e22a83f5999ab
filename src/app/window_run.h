// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/runner.h"
#include "frontend/sdl/front_end.h"

namespace spud {

// What a window, screenshot or benchmark run works with: the engine with its input driver
// and trace file, and the front end attached to it, with the first scene loaded.
struct WindowRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputDriver> driver;
    std::unique_ptr<sdl::FrontEnd> frontEnd;
    std::unique_ptr<TraceFile> traceFile;

    // One simulation frame: input driver, step, front-end bookkeeping, run-end rules.
    RunEnd step(const Options& options);
};

// Sets the run up; on failure prints why and returns null with `exitCode` set.
std::unique_ptr<WindowRun> openWindowRun(const Options& options,
                                         const std::filesystem::path& dataDir, bool offscreen,
                                         int& exitCode);

int runScreenshots(const Options& options, const std::filesystem::path& dataDir);
int runFrameBenchmark(const Options& options, const std::filesystem::path& dataDir);

}  // namespace spud
