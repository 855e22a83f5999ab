#include "platform/sdl/own_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/pixel_blend.h"

namespace spud::sdl {

namespace {
// SDL stretches nothing larger than this a side.
constexpr int kMaxStretch = 65535;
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
    const int right = std::min(into.picture.w, window->w - into.picture.x);
    const int bottom = std::min(into.picture.h, window->h - into.picture.y);
    const int x0 = std::max(target.x, 0), y0 = std::max(target.y, 0);
    const int x1 = std::min(target.x + target.w, right);
    const int y1 = std::min(target.y + target.h, bottom);
    if (x0 >= x1 || y0 >= y1) return true;  // nothing of it shows
    const int stride = window->pitch / 4;
    const PixelsIn art{
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from.pixels) +
                                               static_cast<std::ptrdiff_t>(source.y) * from.pitch) +
            source.x,
        source.w, source.h, from.pitch / 4};
    const PixelsOut out{static_cast<std::uint32_t*>(window->pixels) +
                            static_cast<std::ptrdiff_t>(into.picture.y + y0) * stride +
                            into.picture.x + x0,
                        x1 - x0, y1 - y0, stride};
    stretch_.blendOver(art, target.w, target.h, x0 - target.x, y0 - target.y, out);
    return true;
}

}  // namespace spud::sdl
