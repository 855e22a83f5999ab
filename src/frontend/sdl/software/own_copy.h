// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <cstdint>

#include "frontend/sdl/sdl_handles.h"
#include "platform/render/pixel_stretch.h"

namespace spud::sdl {

// Where the drawer's own copies land: the window surface the software renderer draws into
// (32-bit, red, green and blue laid out as ARGB8888's, no alpha of its own), and the picture's
// rectangle in it, which copies are cut to as the renderer's viewport and clip cut its own.
struct OwnTarget {
    SDL_Surface* surface = nullptr;
    SDL_Rect picture{};
    // In picture pixels: nothing outside it is written (a frame redrawing what changed).
    SDL_Rect clip{0, 0, 1 << 30, 1 << 30};
};

// Whether `surface` is pixels own copies can land in (as OwnTarget says).
bool takesOwnCopies(const SDL_Surface* surface);

// A texture of `surface`'s pixels that the drawer can still read where they lie: a streaming
// one, which the software renderer keeps as plain pixels. Null when it cannot be made.
TextureHandle readableTexture(SDL_Renderer* renderer, const SDL_Surface& surface);

// Art's pixels as the drawer reads them: 32-bit rows `pitch` bytes apart.
struct ArtPixels {
    const std::uint8_t* data = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
    Uint32 format = 0;
};

// Copies `source` of `from` onto `target` of the picture (both the same size, in picture
// pixels), the pixels the software renderer's unscaled copy writes: opaque art byte for byte
// (only in the window's own format), blended art (ARGB8888) with our blend. The target is cut
// to the picture and the window, moving the source's edges with it, as SDL cuts it. False,
// with nothing drawn, when the formats or sizes do not allow it, or the source reaches beyond
// the art (SDL would stretch what is left of it).
bool copyOwn(const OwnTarget& into, const ArtPixels& from, bool opaque, const SDL_Rect& source,
             const SDL_Rect& target);

// Scaled blended copies, untinted: the art stretched with the renderer's linear filter and
// blended a row at a time (LinearStretch). These are the pixels of the renderer's scaled copy
// through a scratch texture, without a texture of the art, a scratch image or a temporary
// image of SDL's: no fresh memory in the frames a card grows in.
class OwnStretch {
  public:
    // `from` is ARGB8888 art; `source` must lie within it. False, with nothing drawn, when
    // this cannot take the copy.
    bool blend(const OwnTarget& into, const SDL_Surface& from, const SDL_Rect& source,
               const SDL_Rect& target);

  private:
    LinearStretch stretch_;
};

}  // namespace spud::sdl
