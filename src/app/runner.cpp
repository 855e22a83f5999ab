// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/runner.h"

#include <fstream>
#include <iostream>

#include "app/game_components.h"
#include "app/stop_signal.h"
#include "frame/sequence.h"
#include "platform/core/controller.h"
#include "platform/core/printable.h"
#include "platform/data/fields.h"
#include "platform/data/scene_loader.h"

namespace fs = std::filesystem;

namespace spud {

fs::path executablePath(const fs::path& argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self;
    return fs::weakly_canonical(argv0, ec);
}

fs::path findDataDir(const Options& options, const fs::path& executable) {
    auto holdsData = [](const fs::path& dir) {
        return fs::is_directory(dir / "scenes") && fs::is_directory(dir / "assets");
    };
    if (!options.dataDir.empty()) {
        if (!holdsData(options.dataDir))
            throw std::runtime_error("--data: \"" + options.dataDir +
                                     "\" does not hold scenes/ and assets/");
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

std::unique_ptr<Engine> makeEngine(const Options& options, const fs::path& dataDir) {
    EngineConfig config;
    config.dataDir = dataDir;
    config.seed = options.seed;
    config.kiosk = options.kiosk;
    auto engine = std::make_unique<Engine>(config, gameComponentRegistry());
    engine->setViewport(Viewport{options.width, options.height});
    return engine;
}

RunEnd runEndAfterFrame(const Options& options, Engine& engine) {
    if (engine.trace().writeFailed()) {
        std::cerr << "spudline: --trace: writing \"" << printable(options.traceFile)
                  << "\" failed (is the disk full?); the run stops here\n";
        return RunEnd::Failed;
    }
    if (const int signal = stopSignal()) {
        std::cerr << "spudline: stopped by signal " << signal << " at game time " << engine.time()
                  << " s\n";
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

bool openTrace(const Options& options, Engine& engine, std::ofstream& file) {
    if (options.traceFile == "-") {
        engine.trace().setStream(&std::cout);
    } else if (!options.traceFile.empty()) {
        file.open(options.traceFile, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "spudline: --trace: cannot write \"" << printable(options.traceFile)
                      << "\"\n";
            return false;
        }
        engine.trace().setStream(&file);
    }
    return true;
}

bool openInputDriver(const Options& options, Engine& engine, std::unique_ptr<InputDriver>& driver) {
    try {
        driver = makeInputDriver(options, engine);
    } catch (const std::exception& e) {
        std::cerr << "spudline: " << printable(e.what()) << '\n';
        return false;
    }
    return true;
}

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
    std::ofstream traceFile;
    std::unique_ptr<InputDriver> driver;
    if (!openTrace(options, *engine, traceFile) || !openInputDriver(options, *engine, driver))
        return 2;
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
    bool menuFound = false;
    for (const auto& file : files)
        menuFound = menuFound ||
                    SceneLoader::indexOfFileName(file.filename().string()) == sequence::kMainMenu;
    if (!menuFound)
        folder.push_back("scenes/: no scene file for scene " + std::to_string(sequence::kMainMenu) +
                         " (the main menu, scenes/" + std::to_string(sequence::kMainMenu) +
                         "-<name>.json); the game cannot start");
    for (const auto& fault : folder) std::cout << "FAULT  " << printable(fault) << '\n';
    faults += static_cast<int>(folder.size());
    std::cout << files.size() << " scene files, " << pieces
              << (pieces == 1 ? " piece, " : " pieces, ") << faults
              << (faults == 1 ? " fault" : " faults") << '\n';
    return faults == 0 ? 0 : 1;
}

}  // namespace spud
