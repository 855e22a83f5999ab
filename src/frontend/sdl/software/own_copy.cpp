// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/own_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/pixel_blend.h"

namespace spud::sdl {

namespace {
// SDL stretches nothing larger than this a side.
constexpr int kMaxStretch = 65535;

// The part of `target` (in picture pixels) inside the picture, the window and the clip, as SDL
// cuts a copy; empty when nothing of it shows.
SDL_Rect shownPart(const OwnTarget& into, const SDL_Rect& target) {
    const SDL_Rect& clip = into.clip;
    const int right = std::min({into.picture.w, into.surface->w - into.picture.x, clip.x + clip.w});
    const int bottom =
        std::min({into.picture.h, into.surface->h - into.picture.y, clip.y + clip.h});
    const int x0 = std::max({target.x, 0, clip.x}), y0 = std::max({target.y, 0, clip.y});
    return {x0, y0, std::min(target.x + target.w, right) - x0,
            std::min(target.y + target.h, bottom) - y0};
}

// The window's pixel at (x, y) of the picture.
std::uint32_t* windowPixel(const OwnTarget& into, int x, int y) {
    return static_cast<std::uint32_t*>(into.surface->pixels) +
           static_cast<std::ptrdiff_t>(into.picture.y + y) * (into.surface->pitch / 4) +
           into.picture.x + x;
}
}  // namespace

TextureHandle readableTexture(SDL_Renderer* renderer, const SDL_Surface& surface) {
    TextureHandle texture(SDL_CreateTexture(renderer, surface.format->format,
                                            SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h));
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, surface.pixels, surface.pitch) != 0)
        texture.reset();
    return texture;
}

bool takesOwnCopies(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return false;
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu && f->Amask == 0;
}

bool copyOwn(const OwnTarget& into, const ArtPixels& from, bool opaque, const SDL_Rect& source,
             const SDL_Rect& target) {
    SDL_Surface* const window = into.surface;
    if (!takesOwnCopies(window) || !from.data || source.w != target.w || source.h != target.h)
        return false;
    const Uint32 wanted = opaque ? window->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    // SDL stretches a source cut to the art over the whole target: not ours to copy.
    if (from.format != wanted || source.x < 0 || source.y < 0 || source.x + source.w > from.width ||
        source.y + source.h > from.height)
        return false;
    // The source's edges move with the target's.
    const SDL_Rect shown = shownPart(into, target);
    const int w = shown.w, h = shown.h;
    if (w <= 0 || h <= 0) return true;  // nothing of it shows
    const int sx = source.x + shown.x - target.x, sy = source.y + shown.y - target.y;
    const std::uint8_t* pixels = from.data + static_cast<std::ptrdiff_t>(sy) * from.pitch +
                                 static_cast<std::ptrdiff_t>(sx) * 4;
    auto* out = reinterpret_cast<std::uint8_t*>(windowPixel(into, shown.x, shown.y));
    if (opaque) {
        for (int row = 0; row < h; ++row)
            std::memcpy(out + static_cast<std::ptrdiff_t>(row) * window->pitch,
                        pixels + static_cast<std::ptrdiff_t>(row) * from.pitch,
                        static_cast<std::size_t>(w) * 4);
    } else {
        blendOver({reinterpret_cast<const std::uint32_t*>(pixels), w, h, from.pitch / 4},
                  {reinterpret_cast<std::uint32_t*>(out), w, h, window->pitch / 4});
    }
    return true;
}

bool OwnStretch::blend(const OwnTarget& into, const SDL_Surface& from, const SDL_Rect& source,
                       const SDL_Rect& target) {
    SDL_Surface* const window = into.surface;
    // The filter matches SDL's SSE2 one, which SDL takes wherever the processor has SSE2.
    if (!SDL_HasSSE2() || !takesOwnCopies(window) ||
        from.format->format != SDL_PIXELFORMAT_ARGB8888 || source.w <= 0 || source.h <= 0 ||
        source.x < 0 || source.y < 0 || source.x + source.w > from.w ||
        source.y + source.h > from.h || target.w <= 0 || target.h <= 0 || target.w > kMaxStretch ||
        target.h > kMaxStretch || source.w > kMaxStretch || source.h > kMaxStretch)
        return false;
    // The part of the stretched art inside the picture and the window.
    const SDL_Rect shown = shownPart(into, target);
    if (shown.w <= 0 || shown.h <= 0) return true;  // nothing of it shows
    const PixelsIn art{
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from.pixels) +
                                               static_cast<std::ptrdiff_t>(source.y) * from.pitch) +
            source.x,
        source.w, source.h, from.pitch / 4};
    const PixelsOut out{windowPixel(into, shown.x, shown.y), shown.w, shown.h, window->pitch / 4};
    stretch_.blendOver(art, target.w, target.h, shown.x - target.x, shown.y - target.y, out);
    return true;
}

}  // namespace spud::sdl
