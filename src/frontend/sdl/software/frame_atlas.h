// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "frontend/sdl/sdl_handles.h"

namespace spud::sdl {

// One streaming texture the frame's own-drawn pieces (turned or tinted art the software
// renderer would otherwise fill as triangles, pixel by pixel at great cost) are drawn into,
// side by side in shelves, then copied to the screen as plain blended copies. Filled afresh
// every frame; when a frame asks for more room than it has, the rest of that frame is drawn
// the old way and the next frame gets a larger texture, up to the renderer's limit.
class FrameAtlas {
  public:
    explicit FrameAtlas(SDL_Renderer* renderer);

    // Starts a frame's pieces: everything placed before is forgotten.
    void begin();
    // Room for a width x height piece, with the pixels to write it to; none when full (or
    // the texture cannot be made).
    struct Place {
        SDL_Rect rect;
        std::uint32_t* pixels;
        int stride;  // pixels from one row to the next
    };
    std::optional<Place> place(int width, int height);
    // Ends the writing; the texture may then be drawn from.
    void end();
    SDL_Texture* texture() const { return texture_.get(); }

  private:
    bool lock();

    SDL_Renderer* renderer_;
    TextureHandle texture_;
    int width_ = 0, height_ = 0, limit_ = 0;
    bool wantsMore_ = false;
    std::uint32_t* pixels_ = nullptr;
    int stride_ = 0;
    // Shelves: the current one's top and height, and how far along it is filled.
    int shelfTop_ = 0, shelfHeight_ = 0, shelfX_ = 0;
};

}  // namespace spud::sdl
