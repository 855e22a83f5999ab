#include "app/window_mode.h"

#include <iostream>

namespace spud {

int runWindowMode(const Options&, const std::filesystem::path&) {
    std::cerr << "spudline: the window front end is not part of this build yet; use --headless\n";
    return 1;
}

}  // namespace spud
