// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <vector>

#include "frontend/sdl/draw_backend.h"
#include "frontend/sdl/screen_cover.h"
#include "frontend/sdl/texture_cache.h"

namespace spud::sdl {

// A renderer that fills triangles, tints and flips as cheaply as it copies (a GPU): every
// draw goes to SDL as it is planned, copies through SDL_RenderCopyExF (flipped for mirror
// images, so none are rasterised), quads through SDL_RenderGeometry (turned sprites, so no
// turned rasters either), tints and fades as colour and alpha mods. The picture is drawn
// whole each frame, with the clear cut to what no opaque copy covers and hidden copies dropped.
class GpuBackend : public DrawBackend {
  public:
    GpuBackend(SDL_Renderer* renderer, TextureCache& textures);
    BackendTraits traits() const override { return {}; }
    void beginFrame(const SDL_Rect& picture) override;
    PieceSlot placePiece(const PieceJob&, int, int) override { return {}; }
    void draw(const DrawList& list, glm::u8vec4 background, const std::vector<SDL_Rect>* only,
              PixelWork& work) override;

  private:
    // Fills what no opaque copy covers with the background colour.
    void clear(glm::u8vec4 background, PixelWork& work);
    void drawQuads(const DrawList& list, const PlannedDraw& quads, PixelWork& work);
    // A copy, tinted, flipped and turned as planned; `visible`, when not empty, the parts of it
    // at its own size that later opaque copies leave showing.
    void drawCopy(const PlannedDraw& copy, const std::vector<SDL_Rect>& visible, PixelWork& work);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    int viewWidth_ = 0, viewHeight_ = 0;
    CoverCulling culling_;
};

}  // namespace spud::sdl
