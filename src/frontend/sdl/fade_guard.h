// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include "frontend/sdl/draw_plan.h"
#include "frontend/sdl/texture_cache.h"

namespace spud::sdl {

// Opaque textures are drawn unblended; while one is drawn faded it blends.
class FadeGuard {
  public:
    FadeGuard(SDL_Texture* texture, Uint8 alpha) : texture_(texture) {
        if (texture_ && alpha < 255 && SDL_GetTextureBlendMode(texture_, &rest_) == 0 &&
            rest_ == SDL_BLENDMODE_NONE)
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        else
            texture_ = nullptr;
    }
    ~FadeGuard() {
        if (texture_) SDL_SetTextureBlendMode(texture_, rest_);
    }
    FadeGuard(const FadeGuard&) = delete;
    FadeGuard& operator=(const FadeGuard&) = delete;

  private:
    SDL_Texture* texture_;
    SDL_BlendMode rest_ = SDL_BLENDMODE_NONE;
};

// The texture a backend draws `from` with, made now for stored art that has none yet.
inline SDL_Texture* textureOf(TextureCache& textures, const DrawSource& from) {
    if (from.texture) return from.texture;
    return from.art ? textures.texture(*from.art) : nullptr;
}

}  // namespace spud::sdl
