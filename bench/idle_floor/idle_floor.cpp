// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a window can cost while nobody touches it: one picture at the given size with
// SDL's software renderer (no GL), then nothing but waiting for events, drawing again only
// when the window is exposed. scripts/bench-idle measures it beside the game.
//
//   spudline_idle_floor [WIDTHxHEIGHT]

#include <SDL.h>

#include <cstdio>

namespace {

void drawPicture(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 135, 206, 235, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920;
    int height = 1080;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: spudline_idle_floor [WIDTHxHEIGHT]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "spudline_idle_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("idle floor", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "spudline_idle_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    drawPicture(renderer);
    std::printf("spudline_idle_floor: first picture presented\n");
    std::fflush(stdout);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            drawPicture(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
