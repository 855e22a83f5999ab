#pragma once
#include <filesystem>

#include "app/options.h"

namespace spud {
// Runs the game in a window (or offscreen for --screenshot and --bench-frames).
int runWindowMode(const Options& options, const std::filesystem::path& dataDir);
}  // namespace spud
