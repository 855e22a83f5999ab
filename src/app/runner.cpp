// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/runner.h"

#include <algorithm>
#include <iostream>

#include "app/language_setup.h"
#include "app/settings_file.h"
#include "app/stop_signal.h"
#include "frame/sequence.h"
#include "platform/core/controller.h"
#include "platform/core/printable.h"
#include "platform/data/fields.h"
#include "platform/data/scene_loader.h"
#include "stages/game_components.h"

namespace fs = std::filesystem;

namespace spud {

// Asks the kernel first, because argv[0] may be a bare name that the shell found through PATH and
// says nothing about the folder. Where the link cannot be read, argv[0] is resolved as far as it
// exists, and an error there gives an empty path instead of an exception.
fs::path executablePath(const fs::path& argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self;
    return fs::weakly_canonical(argv0, ec);
}

fs::path findDataDir(const Options& options, const fs::path& executable) {
    // Asked with error codes: a name too long or a folder that cannot be entered holds no data.
    auto holdsData = [](const fs::path& dir) {
        std::error_code ec;
        return fs::is_directory(dir / "scenes", ec) && fs::is_directory(dir / "assets", ec);
    };
    if (!options.dataDir.empty()) {
        if (!holdsData(options.dataDir))
            throw std::runtime_error("--data: " + quotedName(options.dataDir, 200) +
                                     " does not hold scenes/ and assets/");
        return options.dataDir;
    }
    std::error_code ec;
    const fs::path exeDir = fs::weakly_canonical(executable, ec).parent_path();
    // Next to the program, then where an install puts the data (PREFIX/bin/spudline reads
    // PREFIX/share/spudline), then the build folder's parent, then the source tree.
    const fs::path installed = exeDir.parent_path() / "share" / "spudline";
    for (const fs::path& candidate :
         {exeDir, installed, exeDir.parent_path(), fs::path(SPUD_SOURCE_DIR)})
        if (!candidate.empty() && holdsData(candidate)) return candidate;
    throw std::runtime_error("cannot find the game data (scenes/ and assets/) in " +
                             exeDir.string() + ", " + installed.string() + ", " +
                             exeDir.parent_path().string() + " or " + SPUD_SOURCE_DIR +
                             "; name the folder with --data DIR");
}

PlaySettings playSettingsFor(const Options& options) {
    PlaySettings settings;
    settings.oneTap = options.oneTap;
    settings.calmMotion = options.calm;
    return settings;
}

std::unique_ptr<Engine> makeEngine(const Options& options, const fs::path& dataDir) {
    EngineConfig config;
    config.dataDir = dataDir;
    config.seed = options.seed;
    config.kiosk = options.kiosk;
    auto engine = std::make_unique<Engine>(config, gameComponentRegistry());
    engine->setViewport(Viewport{options.width, options.height});
    engine->setPlaySettings(playSettingsFor(options));
    return engine;
}

void readSettings(const Options& options, Engine& engine, const fs::path& dataDir, bool writable) {
    loadSettings(options, engine, writable);
    setUpLanguage(engine, options, dataDir, engine.settings().word("language"));
    // The corner's switches hold from the next frame on; the self-playing child keeps dragging.
    engine.addSettingListener([&engine, autoplay = options.autoplay](std::string_view key) {
        PlaySettings play = engine.playSettings();
        if (key == "calmMotion")
            play.calmMotion = engine.settings().flag(key);
        else if (key == "oneTap")
            play.oneTap = engine.settings().flag(key) && !autoplay;
        else
            return;
        engine.setPlaySettings(play);
    });
}

RunEnd runEndAfterFrame(const Options& options, Engine& engine) {
    // A stop first: it may also have cut short a trace write blocked on a pipe nobody reads.
    if (const int signal = stopSignal()) {
        std::cerr << "spudline: stopped by " << stopSignalText(signal) << " at game time "
                  << engine.time() << " s\n";
        return RunEnd::Failed;
    }
    if (engine.trace().writeFailed()) {
        std::cerr << "spudline: --trace: writing \"" << printable(options.traceFile)
                  << "\" failed (is the disk full?); the run stops here\n";
        return RunEnd::Failed;
    }
    if (engine.quitRequested()) return RunEnd::Done;
    if (options.untilScene && engine.scene().index() == *options.untilScene) return RunEnd::Done;
    if (options.maxSeconds && engine.time() >= *options.maxSeconds - 1e-9) {
        if (options.untilScene) {
            std::cerr << "spudline: scene " << *options.untilScene << " was not reached within "
                      << *options.maxSeconds << " game seconds (still in scene "
                      << engine.scene().index() << ")\n";
            return RunEnd::Failed;
        }
        return RunEnd::Done;
    }
    return RunEnd::Continue;
}

bool openTrace(const Options& options, Engine& engine, std::unique_ptr<TraceFile>& file) {
    if (options.traceFile == "-") {
        engine.trace().setStream(&std::cout);
    } else if (!options.traceFile.empty()) {
        std::string problem;
        file = TraceFile::open(options.traceFile, problem);
        if (!file) {
            std::cerr << "spudline: " << printable(problem) << '\n';
            return false;
        }
        engine.trace().setStream(&file->stream());
    }
    return true;
}

int setupFailureCode() {
    return stopSignal() ? 1 : 2;
}

bool openInputDriver(const Options& options, Engine& engine, std::unique_ptr<InputDriver>& driver) {
    // A stop that came already would not cut short a wait for the script's FIFO.
    if (const int signal = stopSignal()) {
        std::cerr << "spudline: stopped by " << stopSignalText(signal) << " before the run began\n";
        return false;
    }
    try {
        driver = makeInputDriver(options, engine);
    } catch (const std::exception& e) {
        std::cerr << "spudline: ";
        if (const int signal = stopSignal())
            std::cerr << "stopped by " << stopSignalText(signal) << ": ";
        std::cerr << printable(e.what()) << '\n';
        return false;
    }
    return true;
}

// The driver acts before the step, so its input is in place when the frame is simulated. If it
// reports failure, the engine does not take that step.
RunEnd stepFrame(const Options& options, Engine& engine, InputDriver* driver) {
    if (driver) {
        driver->beforeFrame(engine);
        if (driver->failed()) {
            std::cerr << "spudline: " << printable(driver->failureMessage()) << '\n';
            return RunEnd::Failed;
        }
    }
    engine.step();
    return runEndAfterFrame(options, engine);
}

int runHeadless(const Options& options, const fs::path& dataDir) {
    auto engine = makeEngine(options, dataDir);
    readSettings(options, *engine, dataDir, false);  // a headless run never writes settings
    std::unique_ptr<TraceFile> traceFile;
    std::unique_ptr<InputDriver> driver;
    if (!openTrace(options, *engine, traceFile) || !openInputDriver(options, *engine, driver))
        return setupFailureCode();
    if (!engine->loadSceneNow(options.scene)) return 1;
    if (options.untilScene && engine->scene().index() == *options.untilScene) return 0;
    for (;;) {
        switch (stepFrame(options, *engine, driver.get())) {
            case RunEnd::Continue:
                break;
            case RunEnd::Done:
                return 0;
            case RunEnd::Failed:
                return 1;
        }
    }
}

// Reports what the game will do with the folder: every file it would load is validated in
// full, and a file it never loads, two files for one scene or no main menu are faults too.
int checkScenes(const fs::path& dataDir) {
    Engine engine(EngineConfig{dataDir, 1}, gameComponentRegistry());
    SceneLoader loader(dataDir, engine.registry());
    int faults = 0;
    const auto files = loader.allSceneFiles();
    std::cout << "scene files in " << (dataDir / "scenes").string() << '\n';
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (!SceneLoader::indexOfFileName(name)) continue;  // among the folder's faults below
        try {
            const LoadedScene loaded = loader.loadFile(file, engine.scene());
            if (const std::string missing = missingNeededObjects(loaded); !missing.empty())
                throw SceneError("scenes/" + file.filename().string() + ": controller " +
                                 std::string(loaded.controller->className()) + " needs " + missing +
                                 ", which the scene lacks");
            std::cout << "ok     scenes/" << printable(file.filename().string()) << '\n';
        } catch (const SceneError& e) {
            ++faults;
            std::cout << "FAULT  " << printable(e.what()) << '\n';
        }
    }
    // The shared pieces the scenes add at run time (scenes/pieces/*.json).
    std::size_t pieces = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir / "scenes" / "pieces", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        ++pieces;
        try {
            LoadedScene piece = loader.loadFile(entry.path(), engine.scene());
            if (piece.controller)
                throw SceneError("scenes/pieces/" + entry.path().filename().string() +
                                 ": a piece cannot carry a controller");
            std::cout << "ok     scenes/pieces/" << entry.path().filename().string() << '\n';
        } catch (const SceneError& e) {
            ++faults;
            std::cout << "FAULT  " << e.what() << '\n';
        }
    }
    std::vector<std::string> folder = loader.folderFaults();
    // The game plays its scenes in one fixed order: a scene without its file (or with two, among
    // the folder's faults above) stops every child who reaches it.
    for (int index = sequence::kMainMenu; index <= sequence::kLastScene; ++index) {
        const auto count = std::count_if(files.begin(), files.end(), [&](const fs::path& file) {
            return SceneLoader::indexOfFileName(file.filename().string()) == index;
        });
        if (count > 0) continue;
        const std::string expected = "scenes/" + std::to_string(index) + "-<name>.json";
        folder.push_back(index == sequence::kMainMenu
                             ? "scenes/: no scene file for scene " + std::to_string(index) +
                                   " (the main menu, " + expected + "); the game cannot start"
                             : "scenes/: no scene file for scene " + std::to_string(index) + " (" +
                                   expected + "); the game cannot go on past scene " +
                                   std::to_string(index - 1));
    }
    for (const auto& fault : folder) std::cout << "FAULT  " << printable(fault) << '\n';
    faults += static_cast<int>(folder.size());
    std::cout << files.size() << " scene files, " << pieces
              << (pieces == 1 ? " piece, " : " pieces, ") << faults
              << (faults == 1 ? " fault" : " faults") << '\n';
    return faults == 0 ? 0 : 1;
}

}  // namespace spud
