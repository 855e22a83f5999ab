#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>
// (__GLIBC__ comes with the standard headers above.)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/options.h"
#include "app/runner.h"
#include "app/stop_signal.h"
#include "app/window_mode.h"
#include "platform/core/printable.h"
#include "platform/sdl/sdl_info.h"

int main(int argc, char** argv) {
    using namespace spud;
#if defined(__GLIBC__)
    // One heap for every thread, set before any thread starts. glibc otherwise gives each
    // rasterising thread a heap of its own that keeps what it freed (10-15 MB in some stages),
    // and the pictures those threads hand over are freed into it, out of the drawing thread's
    // reach: with one heap their memory is reused for the next textures instead of fresh pages.
    mallopt(M_ARENA_MAX, 1);
#endif
    installStopSignals();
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
