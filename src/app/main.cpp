// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/last_resort.h"
#include "app/memory_return.h"
#include "app/options.h"
#include "app/runner.h"
#include "app/stop_signal.h"
#include "app/window_mode.h"
#include "frontend/sdl/sdl_info.h"
#include "platform/core/printable.h"

namespace {

int run(int argc, char** argv) {
    using namespace spud;
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "spudline: " << printable(e.what()) << "\n\n" << usageText();
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "spudline " << SPUD_VERSION << " (" << sdl::libraryVersions() << ")\n";
        return 0;
    }
    std::filesystem::path dataDir;
    try {
        dataDir = findDataDir(options, executablePath(argv[0]));
    } catch (const std::exception& e) {
        std::cerr << "spudline: " << printable(e.what()) << '\n';
        return 2;
    }
    if (options.checkScenes) return checkScenes(dataDir);
    try {
        checkSceneFlags(options, dataDir);
    } catch (const std::invalid_argument& e) {
        std::cerr << "spudline: " << printable(e.what()) << "\n\n" << usageText();
        return 2;
    }
    if (options.headless) return runHeadless(options, dataDir);
    return runWindowMode(options, dataDir);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace spud;
    installLastResortHandler();
    returnBigBlocksWhenFreed();
    installStopSignals();
    // Whatever the game throws that nothing on the way caught ends the run with its message.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "spudline: out of memory; the game stops\n";
    } catch (const std::exception& e) {
        std::cerr << "spudline: " << printable(e.what()) << '\n';
    } catch (...) {
        std::cerr << "spudline: an unknown error stopped the game\n";
    }
    return 1;
}
