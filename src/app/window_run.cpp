// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_run.h"

#include <iostream>

#include "app/settings_file.h"
#include "app/system_motion.h"

namespace spud {

RunEnd WindowRun::step(const Options& options) {
    // A hidden window holds the game where it is: no input, no step, no game time.
    if (engine->paused()) return RunEnd::Continue;
    const RunEnd end = stepFrame(options, *engine, driver.get());
    frontEnd->afterStep(*engine);
    return end;
}

std::unique_ptr<WindowRun> openWindowRun(const Options& options,
                                         const std::filesystem::path& dataDir, bool offscreen,
                                         int& exitCode) {
    auto run = std::make_unique<WindowRun>();
    run->engine = makeEngine(options, dataDir);
    // Only a window a grown-up plays in saves a change; offscreen runs read and never write.
    readSettings(options, *run->engine, dataDir, !offscreen);
    // What a parent or a school stored plays in the window; offscreen runs (screenshots,
    // benchmarks) follow their flags alone, so they repeat exactly.
    const Options chosen =
        offscreen ? options : withStoredChoices(options, run->engine->settings());
    run->engine->setPlaySettings(playSettingsFor(chosen));
    run->engine->setKiosk(chosen.kiosk);
    // The game's log lines are the trace's business; a terminal behind a window shows them
    // only when asked. Faults are printed all the same.
    run->engine->log().setEcho(options.verbose);
    // A child playing in the window gets calm motion where the system asks for less motion;
    // headless runs and screenshots follow their flags alone, so they repeat exactly.
    if (!offscreen && !chosen.calm && systemAsksForLessMotion()) {
        PlaySettings settings = run->engine->playSettings();
        settings.calmMotion = true;
        run->engine->setPlaySettings(settings);
    }
    if (!openTrace(options, *run->engine, run->traceFile) ||
        !openInputDriver(options, *run->engine, run->driver)) {
        exitCode = setupFailureCode();
        return nullptr;
    }
    sdl::FrontEndConfig config;
    config.dataDir = dataDir;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.kiosk = chosen.kiosk;
    config.noCursor = chosen.noCursor;
    config.mute = options.mute;
    config.offscreen = offscreen;
    try {
        run->frontEnd = std::make_unique<sdl::FrontEnd>(config);
    } catch (const sdl::DisplayUnavailable& e) {
        std::cerr
            << "spudline: " << e.what() << "\n"
            << "  To run without a display use --headless (the game without window or sound) or\n"
            << "  --screenshot DIR --at S1,S2,... (pictures of a scene rendered offscreen).\n";
        exitCode = 1;
        return nullptr;
    }
    run->frontEnd->attach(*run->engine);
    if (!run->engine->loadSceneNow(options.scene)) {
        exitCode = 1;
        return nullptr;
    }
    return run;
}

}  // namespace spud
