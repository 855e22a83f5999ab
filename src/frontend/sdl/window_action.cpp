// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/window_action.h"

namespace spud::sdl {

WindowAction windowActionFor(const SDL_Event& event, bool kiosk) {
    switch (event.type) {
        case SDL_QUIT:
            return kiosk ? WindowAction::AskToLeave : WindowAction::Close;
        case SDL_WINDOWEVENT:
            // Outside a kiosk the SDL_QUIT that follows a window's close ends the run.
            return kiosk && event.window.event == SDL_WINDOWEVENT_CLOSE ? WindowAction::AskToLeave
                                                                        : WindowAction::None;
        case SDL_KEYDOWN:
            if (event.key.repeat) return WindowAction::None;
            if (event.key.keysym.sym == SDLK_F11)
                return kiosk ? WindowAction::None : WindowAction::ToggleFullscreen;
            if (kiosk && event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT))
                return WindowAction::AskToLeave;
            return WindowAction::None;
        default:
            return WindowAction::None;
    }
}

}  // namespace spud::sdl
