// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/app_host.h"

#include <SDL.h>

#include <iostream>

namespace spud::sdl {

void SdlHost::applyOrientation(Orientation orientation) {
    // Mobile builds read this hint to lock the screen; desktops ignore it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS,
                orientation == Orientation::LandscapeLeft ? "LandscapeLeft" : "");
}

void SdlHost::openUrl(const std::string& url) {
    if (offscreen_) return;
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "spudline: cannot open \"" << url << "\": " << SDL_GetError() << '\n';
}

}  // namespace spud::sdl
