#include "platform/sdl/own_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/pixel_blend.h"

namespace spud::sdl {

namespace {
// The scratch grows in steps of this many pixels a side, so a growing sprite does not make a
// new one every frame; no copy needs more than the largest window's side.
constexpr int kGrowthStep = 256;
constexpr int kMaxScratchSide = 16384;

}  // namespace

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
    int sx = source.x, sy = source.y, dx = target.x, dy = target.y, w = source.w, h = source.h;
    auto cut = [&](int& a, int& b, int& size, int low, int high) {
        if (a < low) {
            b += low - a;
            size -= low - a;
            a = low;
        }
        size = std::min(size, high - a);
    };
    cut(dx, sx, w, 0, std::min(into.picture.w, window->w - into.picture.x));
    cut(dy, sy, h, 0, std::min(into.picture.h, window->h - into.picture.y));
    if (w <= 0 || h <= 0) return true;  // nothing of it shows
    const std::uint8_t* pixels = from.data + static_cast<std::ptrdiff_t>(sy) * from.pitch +
                                 static_cast<std::ptrdiff_t>(sx) * 4;
    auto* out = static_cast<std::uint8_t*>(window->pixels) +
                static_cast<std::ptrdiff_t>(into.picture.y + dy) * window->pitch +
                static_cast<std::ptrdiff_t>(into.picture.x + dx) * 4;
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

bool OwnStretch::blend(const OwnTarget& into, SDL_Surface& from, const SDL_Rect& source,
                       const SDL_Rect& target) {
    if (!takesOwnCopies(into.surface) || from.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > from.w || source.y + source.h > from.h || target.w <= 0 ||
        target.h <= 0 || target.w > kMaxScratchSide || target.h > kMaxScratchSide)
        return false;
    if (!scratch_ || target.w > scratch_->w || target.h > scratch_->h) {
        auto grown = [](int have, int need) {
            return std::min(kMaxScratchSide,
                            std::max(have, (need + kGrowthStep - 1) / kGrowthStep * kGrowthStep));
        };
        SurfaceHandle bigger(SDL_CreateRGBSurfaceWithFormat(
            0, grown(width(), target.w), grown(height(), target.h), 32, SDL_PIXELFORMAT_ARGB8888));
        if (!bigger) return false;
        scratch_ = std::move(bigger);
    }
    // As the renderer stretches an unblended, untinted copy into a target texture.
    SDL_Rect in = source;
    SDL_Rect stretched{0, 0, target.w, target.h};
    if (SDL_SoftStretchLinear(&from, &in, scratch_.get(), &stretched) != 0) return false;
    const ArtPixels pixels{static_cast<const std::uint8_t*>(scratch_->pixels), scratch_->pitch,
                           target.w, target.h, SDL_PIXELFORMAT_ARGB8888};
    return copyOwn(into, pixels, false, stretched, target);
}

}  // namespace spud::sdl
