// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/pixel_blend.h"
#include "platform/render/pixel_stretch.h"
#include "platform/render/pixel_transform.h"

namespace {

using namespace spud;

// Cartoon art as the game draws it: a flat-filled disc with a dark outline and soft edges on
// a clear background.
std::vector<std::uint32_t> flatArt(int side) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    const double centre = side / 2.0, radius = side * 0.42, outline = side * 0.03;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            const auto alpha = static_cast<std::uint32_t>(std::lround(cover * 255.0));
            const std::uint32_t colour = d > radius - outline ? 0x2b1d16u : 0xe9b45cu;
            pixels[static_cast<std::size_t>(y) * side + x] = alpha << 24 | colour;
        }
    return pixels;
}

// The same disc shaded from its rim to a highlight, as buttons and fruit are: neighbouring
// texels differ nearly everywhere, so a smooth sample mixes four of them.
std::vector<std::uint32_t> shadedArt(int side) {
    std::vector<std::uint32_t> pixels = flatArt(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint32_t& p = pixels[static_cast<std::size_t>(y) * side + x];
            const double d = std::hypot(x + 0.5 - side * 0.35, y + 0.5 - side * 0.35) / side;
            const auto light =
                static_cast<std::uint32_t>(std::clamp(255.0 - d * 300.0, 0.0, 255.0));
            p = (p & 0xff000000u) | light << 16 | (light * 3 / 4) << 8 | light / 3;
        }
    return pixels;
}

// A square piece of flat (arg 2 = 0) or shaded (1) art, arg 1 pixels a side, turned by a
// tenth of a turn, filtered as arg 0 asks (0 smooth, 1 nearest); the time per output pixel is
// what a turned or growing sprite costs a frame. At 1024 the art is more than a core's own
// cache holds.
void BM_DrawTransformed(benchmark::State& state) {
    const int side = static_cast<int>(state.range(1));
    const std::vector<std::uint32_t> art = state.range(2) == 0 ? flatArt(side) : shadedArt(side);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(side) * side);
    const double angle = 0.1 * 2.0 * M_PI, c = std::cos(angle), s = std::sin(angle);
    SourceMap map;
    map.uPerX = c;
    map.uPerY = s;
    map.vPerX = -s;
    map.vPerY = c;
    map.u0 = side / 2.0 - (c * side / 2.0 + s * side / 2.0);
    map.v0 = side / 2.0 - (-s * side / 2.0 + c * side / 2.0);
    const Filter filter = state.range(0) == 0 ? Filter::Smooth : Filter::Nearest;
    for (auto _ : state) {
        drawTransformed({art.data(), side, side, side}, {out.data(), side, side, side}, map, {},
                        filter);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_DrawTransformed)->ArgsProduct({{0, 1}, {256, 1024}, {0, 1}});

// That art blended over a window's pixels at its own size, the commonest copy of a frame: by
// our blend (arg 0) or by SDL's software blit (arg 1), which give the same bytes.
void BM_BlendOver(benchmark::State& state) {
    const int side = 256;
    std::vector<std::uint32_t> art = flatArt(side);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(side) * side, 0xff5080c0u);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(art.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(window.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        if (state.range(0) == 0)
            blendOver({art.data(), side, side, side}, {window.data(), side, side, side});
        else
            SDL_BlitSurface(from, nullptr, onto, nullptr);
        benchmark::DoNotOptimize(window.data());
    }
    SDL_FreeSurface(onto);
    SDL_FreeSurface(from);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_BlendOver)->Arg(0)->Arg(1);

// A stand-in stretched over a window while its own size is made: that art grown by a ladder
// step (256 to 305 pixels a side) and blended, by our row-at-a-time stretch (arg 0) or by
// SDL's stretch into a scratch image and its blit (arg 1), which give the same bytes.
void BM_StretchBlend(benchmark::State& state) {
    const int side = 256, grown = 305;
    std::vector<std::uint32_t> art = flatArt(side);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(grown) * grown, 0xff5080c0u);
    std::vector<std::uint32_t> scratch(window.size());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(art.data(), side, side, 32, side * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormatFrom(
        scratch.data(), grown, grown, 32, grown * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormatFrom(window.data(), grown, grown, 32,
                                                           grown * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
    LinearStretch stretch;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            stretch.blendOver({art.data(), side, side, side}, grown, grown, 0, 0,
                              {window.data(), grown, grown, grown});
        } else {
            SDL_SoftStretchLinear(from, nullptr, stretched, nullptr);
            SDL_BlitSurface(stretched, nullptr, onto, nullptr);
        }
        benchmark::DoNotOptimize(window.data());
    }
    SDL_FreeSurface(onto);
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(from);
    state.SetItemsProcessed(state.iterations() * grown * grown);
}
BENCHMARK(BM_StretchBlend)->Arg(0)->Arg(1);

}  // namespace
