// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/pixel_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "frontend/sdl/sdl_handles.h"

namespace spud {
namespace {

// Art as it is rasterised: long runs of clear and of opaque pixels with soft edges between.
std::vector<std::uint32_t> artLikePixels(std::size_t count, std::mt19937& random) {
    std::vector<std::uint32_t> pixels(count);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xffffff), run(1, 9), kind(0, 3);
    for (std::size_t i = 0; i < count;) {
        const std::uint32_t k = kind(random);
        for (std::uint32_t n = run(random); n > 0 && i < count; --n, ++i) {
            const std::uint32_t alpha = k == 0 ? 0 : k == 1 ? 255 : colour(random) & 0xff;
            pixels[i] = alpha << 24 | colour(random);
        }
    }
    return pixels;
}

// Our blend gives what SDL's software renderer gives, byte for byte (the byte above the colour
// too), for every width (four pixels at a time, and the ones left over), and keeps to the
// rows and columns both pictures have.
TEST(PixelBlend, GivesSdlsOwnBlendToTheByte) {
    std::mt19937 random(7);
    for (int width = 1; width <= 37; ++width) {
        const int height = 3;
        std::vector<std::uint32_t> source = artLikePixels(width * height, random);
        std::vector<std::uint32_t> ours = artLikePixels(width * height, random), sdls = ours;
        sdl::SurfaceHandle from(SDL_CreateRGBSurfaceWithFormatFrom(
            source.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
        sdl::SurfaceHandle onto(SDL_CreateRGBSurfaceWithFormatFrom(
            sdls.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888));
        ASSERT_TRUE(from && onto) << SDL_GetError();
        SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(from.get(), nullptr, onto.get(), nullptr), 0) << SDL_GetError();
        blendOver({source.data(), width, height, width}, {ours.data(), width, height, width});
        for (int i = 0; i < width * height; ++i)
            ASSERT_EQ(ours[i], sdls[i])
                << "width " << width << ", pixel " << i << " over " << std::hex << source[i];
    }
    // A smaller picture takes only what it has room for; nothing else is touched.
    std::vector<std::uint32_t> opaque(16, 0xff123456u), small(4, 0u);
    blendOver({opaque.data(), 4, 4, 4}, {small.data(), 2, 1, 2});
    EXPECT_EQ(small, (std::vector<std::uint32_t>{0xff123456u, 0xff123456u, 0u, 0u}));
}

}  // namespace
}  // namespace spud
