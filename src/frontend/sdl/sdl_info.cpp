// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/sdl_info.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace spud::sdl {

std::string libraryVersions() {
    SDL_version v;
    SDL_GetVersion(&v);
    auto text = [](const SDL_version& x) {
        return std::to_string(x.major) + "." + std::to_string(x.minor) + "." +
               std::to_string(x.patch);
    };
    return "SDL " + text(v) + ", SDL_image " + text(*IMG_Linked_Version()) + ", SDL_mixer " +
           text(*Mix_Linked_Version()) + ", SDL_ttf " + text(*TTF_Linked_Version());
}

}  // namespace spud::sdl
