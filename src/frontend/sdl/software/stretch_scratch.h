// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include "frontend/sdl/sdl_handles.h"

namespace spud::sdl {

// With the software renderer, every scaled blended copy makes SDL allocate, clear and free a
// temporary image the size of the copy, which it stretches the art into before blending it:
// fresh memory, page by page, in each such frame. This keeps one such image for good. The
// art is stretched into it unblended and untinted, then blended from it at its own size,
// tinted: the pixels SDL's own path writes, without the allocation.
class StretchScratch {
  public:
    explicit StretchScratch(SDL_Renderer* renderer);

    // Copies `source` of `texture` (ARGB8888, blended) stretched to `target`, tinted by
    // `colour`. False, with nothing drawn, when this path cannot take it (another pixel
    // format, a size beyond the renderer's limit, no render targets): copy it as usual then.
    bool copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
              SDL_Color colour);
    // The scratch image's size so far (it grows to the largest copy asked for).
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    bool fit(int width, int height);

    SDL_Renderer* renderer_;
    TextureHandle texture_;
    int width_ = 0, height_ = 0;
    int maxWidth_ = 0, maxHeight_ = 0;
    bool targets_ = false;
};

}  // namespace spud::sdl
