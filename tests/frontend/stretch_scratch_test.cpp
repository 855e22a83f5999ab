// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/stretch_scratch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/software_renderer.h"

namespace spud::sdl {
namespace {

class StretchScratchTest : public testing::SoftwareRenderer {
  protected:
    int windowSize() const override { return 160; }

    // Art with every kind of pixel: opaque, translucent and clear, in changing colours.
    TextureHandle art(Uint32 format, int width, int height) {
        TextureHandle texture(
            SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STATIC, width, height));
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Uint32 alpha = x < width / 4 ? 0 : (x * 255 / width) | (y % 3 == 0 ? 255 : 0);
                pixels[static_cast<std::size_t>(y) * width + x] =
                    alpha << 24 | static_cast<Uint32>(x * 7 % 256) << 16 |
                    static_cast<Uint32>(y * 5 % 256) << 8 | static_cast<Uint32>((x + y) % 256);
            }
        SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    }

    // A backdrop the copies blend over, inside a viewport and clip as the game's frames use.
    void backdrop() {
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), 30, 90, 150, 255);
        SDL_RenderClear(renderer_.get());
        const SDL_Rect picture{8, 4, 144, 150};
        SDL_RenderSetViewport(renderer_.get(), &picture);
        const SDL_Rect clip{0, 0, 144, 150};
        SDL_RenderSetClipRect(renderer_.get(), &clip);
    }
};

// Stretched through the scratch, art lands exactly as SDL's own scaled blended copy puts it:
// growing, shrinking, squashed, tinted and faded; and the window's viewport and clip hold for
// what is drawn after.
TEST_F(StretchScratchTest, WritesThePixelsOfTheRenderersOwnScaledCopy) {
    struct Case {
        SDL_Rect source, target;
        SDL_Color colour;
    };
    const Case cases[] = {
        {{0, 0, 60, 40}, {10, 12, 97, 71}, {255, 255, 255, 255}},   // grown
        {{5, 3, 50, 30}, {20, 30, 31, 19}, {255, 255, 255, 255}},   // shrunk, part of the art
        {{0, 0, 60, 40}, {0, 0, 140, 20}, {255, 255, 255, 255}},    // squashed
        {{0, 0, 60, 40}, {3, 40, 81, 55}, {255, 200, 120, 255}},    // tinted
        {{0, 0, 60, 40}, {30, 50, 100, 90}, {255, 255, 255, 100}},  // faded
    };
    StretchScratch scratch(renderer_.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.w << "x" << c.target.h);
        TextureHandle texture = art(SDL_PIXELFORMAT_ARGB8888, 60, 40);
        const SDL_Rect after{100, 100, 20, 20};
        auto drawAfter = [&] {
            SDL_SetRenderDrawColor(renderer_.get(), 250, 10, 10, 255);
            SDL_RenderFillRect(renderer_.get(), &after);
        };
        backdrop();
        SDL_SetTextureColorMod(texture.get(), c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(texture.get(), c.colour.a);
        SDL_RenderCopy(renderer_.get(), texture.get(), &c.source, &c.target);
        drawAfter();
        const std::vector<Uint32> expected = windowPixels();

        backdrop();
        ASSERT_TRUE(scratch.copy(texture.get(), c.source, c.target, c.colour));
        drawAfter();
        const std::vector<Uint32> drawn = windowPixels();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0u);
        // The art's own tint and blend are left as they were.
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureColorMod(texture.get(), &r, &g, &b);
        SDL_GetTextureAlphaMod(texture.get(), &a);
        SDL_GetTextureBlendMode(texture.get(), &mode);
        EXPECT_EQ(r, c.colour.r);
        EXPECT_EQ(g, c.colour.g);
        EXPECT_EQ(b, c.colour.b);
        EXPECT_EQ(a, c.colour.a);
        EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    }
    // It grew to the largest copy in steps, not beyond the renderer's means.
    EXPECT_GE(scratch.width(), 140);
    EXPECT_GE(scratch.height(), 90);
}

// What the scratch cannot stretch exactly as SDL would is left to SDL, with nothing drawn.
TEST_F(StretchScratchTest, LeavesOtherArtToTheRenderer) {
    StretchScratch scratch(renderer_.get());
    const SDL_Rect source{0, 0, 20, 20}, target{0, 0, 30, 30};
    const SDL_Color white{255, 255, 255, 255};
    TextureHandle opaque = art(SDL_PIXELFORMAT_RGB888, 20, 20);
    EXPECT_FALSE(scratch.copy(opaque.get(), source, target, white));
    TextureHandle unblended = art(SDL_PIXELFORMAT_ARGB8888, 20, 20);
    SDL_SetTextureBlendMode(unblended.get(), SDL_BLENDMODE_NONE);
    EXPECT_FALSE(scratch.copy(unblended.get(), source, target, white));
    TextureHandle blended = art(SDL_PIXELFORMAT_ARGB8888, 20, 20);
    EXPECT_FALSE(scratch.copy(blended.get(), source, SDL_Rect{0, 0, 0, 10}, white));
    EXPECT_FALSE(scratch.copy(blended.get(), source, SDL_Rect{0, 0, 1 << 20, 10}, white));
    EXPECT_FALSE(scratch.copy(nullptr, source, target, white));
    EXPECT_EQ(scratch.width(), 0) << "no scratch made for copies it refused";
}

}  // namespace
}  // namespace spud::sdl
