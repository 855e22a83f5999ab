// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/stretch_scratch.h"

#include <algorithm>

namespace spud::sdl {

namespace {
// The scratch grows in steps of this many pixels a side, so a growing sprite does not make
// a new one every frame.
constexpr int kGrowthStep = 256;
}  // namespace

StretchScratch::StretchScratch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        maxWidth_ = info.max_texture_width > 0 ? info.max_texture_width : 16384;
        maxHeight_ = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    }
}

bool StretchScratch::fit(int width, int height) {
    if (texture_ && width <= width_ && height <= height_) return true;
    if (width > maxWidth_ || height > maxHeight_) return false;
    const auto grown = [](int have, int need, int most) {
        return std::min(most, std::max(have, (need + kGrowthStep - 1) / kGrowthStep * kGrowthStep));
    };
    const int w = grown(width_, width, maxWidth_), h = grown(height_, height, maxHeight_);
    TextureHandle texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    texture_ = std::move(texture);
    width_ = w;
    height_ = h;
    return true;
}

bool StretchScratch::copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                          SDL_Color colour) {
    if (!targets_ || !texture || target.w <= 0 || target.h <= 0) return false;
    Uint32 format = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND || !fit(target.w, target.h))
        return false;
    if (SDL_SetRenderTarget(renderer_, texture_.get()) != 0) return false;
    // Stretched as it is: no blend, no tint, so the scratch holds the art's own pixels.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect stretched{0, 0, target.w, target.h};
    const bool drawn = SDL_RenderCopy(renderer_, texture, &source, &stretched) == 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    // Back to the window, with its own viewport and clip.
    if (SDL_SetRenderTarget(renderer_, nullptr) != 0 || !drawn) return false;
    SDL_SetTextureColorMod(texture_.get(), colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture_.get(), colour.a);
    return SDL_RenderCopy(renderer_, texture_.get(), &stretched, &target) == 0;
}

}  // namespace spud::sdl
