#pragma once
#include <string>

namespace spud::sdl {
// Versions of the SDL libraries the game runs on, for --version.
std::string libraryVersions();
}  // namespace spud::sdl
