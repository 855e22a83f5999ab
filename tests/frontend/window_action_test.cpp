// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's events ask of the game, in a window and in a kiosk: the ways out only ask
// to leave in a kiosk, and F11 keeps a kiosk's fullscreen.
#include "frontend/sdl/window_action.h"

#include <gtest/gtest.h>

namespace spud::sdl {
namespace {

SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct Case {
    const char* what;
    SDL_Event event;
    WindowAction window;
    WindowAction kiosk;
};

TEST(WindowAction, WaysOutAndFullscreenInAWindowAndInAKiosk) {
    const Case cases[] = {
        {"quit request", quitEvent(), WindowAction::Close, WindowAction::AskToLeave},
        {"window close", windowEvent(SDL_WINDOWEVENT_CLOSE), WindowAction::None,
         WindowAction::AskToLeave},
        {"window resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowAction::None,
         WindowAction::None},
        {"Alt+F4", key(SDLK_F4, KMOD_LALT), WindowAction::None, WindowAction::AskToLeave},
        {"right Alt+F4", key(SDLK_F4, KMOD_RALT), WindowAction::None, WindowAction::AskToLeave},
        {"Alt+F4 held", key(SDLK_F4, KMOD_LALT, true), WindowAction::None, WindowAction::None},
        {"F4 alone", key(SDLK_F4), WindowAction::None, WindowAction::None},
        {"F11", key(SDLK_F11), WindowAction::ToggleFullscreen, WindowAction::None},
        {"F11 held", key(SDLK_F11, KMOD_NONE, true), WindowAction::None, WindowAction::None},
        {"Escape", key(SDLK_ESCAPE), WindowAction::None, WindowAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowActionFor(c.event, false), c.window) << c.what << " in a window";
        EXPECT_EQ(windowActionFor(c.event, true), c.kiosk) << c.what << " in a kiosk";
    }
}

}  // namespace
}  // namespace spud::sdl
