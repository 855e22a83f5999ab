// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL_events.h>

namespace spud::sdl {

// What a window event asks of the game, apart from play itself.
enum class WindowAction {
    None,
    ToggleFullscreen,  // F11
    Close,             // the window's close or the system's quit: the run ends
    AskToLeave,        // the same in a kiosk: only the grown-ups' gate may let the game end
};

// In a kiosk the system's ways out (the window's close, a quit request, Alt+F4, which nothing
// else catches without a window manager) only ask to leave, and F11 keeps the fullscreen.
WindowAction windowActionFor(const SDL_Event& event, bool kiosk);

}  // namespace spud::sdl
