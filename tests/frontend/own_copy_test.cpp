// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/own_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frontend/sdl/software/stretch_scratch.h"
#include "platform/render/pixel_blend.h"
#include "platform/render/pixel_stretch.h"
#include "support/software_renderer.h"

namespace spud::sdl {
namespace {

// A copy of `source` of the art onto `target` of the picture, and what the case is.
struct CopyCase {
    const char* what;
    SDL_Rect source, target;
};

class OwnCopyTest : public testing::SoftwareRenderer {
  protected:
    int windowSize() const override { return 160; }
    const SDL_Rect picture_{8, 4, 144, 150};

    // Art with every kind of pixel: opaque, translucent and clear, in changing colours; in
    // `format` (an opaque one drops the alpha).
    SurfaceHandle art(Uint32 format, int width, int height) {
        SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Uint32 alpha = x < width / 4 ? 0 : (x * 255 / width) | (y % 3 == 0 ? 255 : 0);
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    alpha << 24 | static_cast<Uint32>(x * 7 % 256) << 16 |
                    static_cast<Uint32>(y * 5 % 256) << 8 | static_cast<Uint32>((x + y) % 256);
            }
        return surface;
    }
    TextureHandle textureOf(SDL_Surface& surface) {
        TextureHandle texture(SDL_CreateTextureFromSurface(renderer_.get(), &surface));
        SDL_SetTextureBlendMode(texture.get(), SDL_ISPIXELFORMAT_ALPHA(surface.format->format)
                                                   ? SDL_BLENDMODE_BLEND
                                                   : SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    }
    static ArtPixels pixelsOf(const SDL_Surface& surface) {
        return {static_cast<const std::uint8_t*>(surface.pixels), surface.pitch, surface.w,
                surface.h, surface.format->format};
    }
    OwnTarget target() { return {SDL_GetWindowSurface(window_.get()), picture_}; }

    // A backdrop the copies land on, inside a viewport and clip as the game's frames use.
    void backdrop() {
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), 30, 90, 150, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderSetViewport(renderer_.get(), &picture_);
        const SDL_Rect clip{0, 0, picture_.w, picture_.h};
        SDL_RenderSetClipRect(renderer_.get(), &clip);
        SDL_RenderFlush(renderer_.get());
    }
    static std::size_t differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
        return count;
    }
};

// Opaque and blended art lands as the renderer's own unscaled copy puts it, wherever the copy
// is cut: by the picture's edges, by the art's, or wholly.
TEST_F(OwnCopyTest, WritesThePixelsOfTheRenderersOwnCopy) {
    ASSERT_TRUE(takesOwnCopies(target().surface)) << "the window's pixels are not laid out so";
    const CopyCase cases[] = {
        {"inside", {0, 0, 60, 40}, {10, 12, 60, 40}},
        {"part of the art", {5, 3, 30, 20}, {40, 50, 30, 20}},
        {"over the left and top edges", {0, 0, 60, 40}, {-17, -9, 60, 40}},
        {"over the right and bottom edges", {0, 0, 60, 40}, {120, 130, 60, 40}},
        {"off the picture", {0, 0, 60, 40}, {150, 10, 60, 40}},
    };
    const SurfaceHandle window = SurfaceHandle(SDL_ConvertSurfaceFormat(
        target().surface, target().surface->format->format, 0));  // the window's own format
    for (const bool opaque : {true, false}) {
        const SurfaceHandle pixels =
            art(opaque ? window->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888}, 60, 40);
        const TextureHandle texture = textureOf(*pixels);
        for (const CopyCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << (opaque ? "opaque, " : "blended, ") << c.what);
            backdrop();
            SDL_RenderCopy(renderer_.get(), texture.get(), &c.source, &c.target);
            const std::vector<Uint32> expected = windowPixels();
            backdrop();
            ASSERT_TRUE(copyOwn(target(), pixelsOf(*pixels), opaque, c.source, c.target));
            EXPECT_EQ(differing(windowPixels(), expected), 0u);
        }
    }
    // What it cannot copy as the renderer would is left alone, with nothing drawn.
    backdrop();
    const std::vector<Uint32> before = windowPixels();
    const SurfaceHandle blended = art(SDL_PIXELFORMAT_ARGB8888, 20, 20);
    const SurfaceHandle other = art(SDL_PIXELFORMAT_ABGR8888, 20, 20);
    const SDL_Rect all{0, 0, 20, 20};
    EXPECT_FALSE(copyOwn(target(), pixelsOf(*blended), true, all, all)) << "not the window's";
    EXPECT_FALSE(copyOwn(target(), pixelsOf(*other), false, all, all)) << "not ARGB8888";
    EXPECT_FALSE(copyOwn(target(), pixelsOf(*blended), false, all, SDL_Rect{0, 0, 30, 30}));
    EXPECT_FALSE(copyOwn(target(), pixelsOf(*blended), false, {-6, 0, 20, 20}, all))
        << "beyond the art";
    EXPECT_FALSE(copyOwn(target(), pixelsOf(*blended), false, {0, 5, 20, 20}, all))
        << "beyond the art";
    EXPECT_FALSE(copyOwn(OwnTarget{blended.get(), picture_}, pixelsOf(*blended), false, all, all))
        << "into pixels with alpha of their own";
    EXPECT_EQ(differing(windowPixels(), before), 0u);
}

// A scaled blended copy lands as it does through the renderer's scratch texture (which is the
// renderer's own scaled copy), cut by the picture's edges too; the scratch grows in steps.
TEST_F(OwnCopyTest, StretchesAsTheRenderersScaledCopy) {
    const CopyCase cases[] = {
        {"grown", {0, 0, 60, 40}, {10, 12, 97, 71}},
        {"shrunk, part of the art", {5, 3, 50, 30}, {20, 30, 31, 19}},
        {"squashed", {0, 0, 60, 40}, {0, 0, 140, 20}},
        {"over the left and top edges", {0, 0, 60, 40}, {-1, -1, 90, 70}},
        {"over the right and bottom edges", {0, 0, 60, 40}, {100, 120, 45, 31}},
    };
    const SurfaceHandle pixels = art(SDL_PIXELFORMAT_ARGB8888, 60, 40);
    const TextureHandle texture = textureOf(*pixels);
    StretchScratch scratch(renderer_.get());
    OwnStretch stretch;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        backdrop();
        ASSERT_TRUE(scratch.copy(texture.get(), c.source, c.target, {255, 255, 255, 255}));
        const std::vector<Uint32> expected = windowPixels();
        backdrop();
        ASSERT_TRUE(stretch.blend(target(), *pixels, c.source, c.target));
        EXPECT_EQ(differing(windowPixels(), expected), 0u);
    }
    // A source beyond the art, or a target SDL could not stretch to, is left to SDL.
    EXPECT_FALSE(stretch.blend(target(), *pixels, {-1, 0, 60, 40}, {0, 0, 90, 60}));
    EXPECT_FALSE(stretch.blend(target(), *pixels, {0, 0, 60, 40}, {0, 0, 0, 60}));
    EXPECT_FALSE(stretch.blend(target(), *pixels, {0, 0, 60, 40}, {0, 0, 1 << 20, 60}));
}

// The row-at-a-time stretch gives SDL's own linear stretch to the byte, at sizes where its
// edge rules matter (one-pixel art, shrinking, growing, unscaled) and for a part of the
// stretched art as well as the whole.
TEST_F(OwnCopyTest, StretchesRowByRowAsSdlStretchesWhole) {
    struct Case {
        int fromW, fromH, toW, toH;
    };
    const Case cases[] = {{1, 1, 5, 3},    {1, 7, 9, 4},       {6, 1, 4, 9}, {6, 4, 11, 7},
                          {60, 40, 13, 9}, {37, 23, 200, 150}, {3, 2, 3, 2}, {2, 2, 129, 3}};
    LinearStretch stretch;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fromW << "x" << c.fromH << " to " << c.toW << "x" << c.toH);
        const SurfaceHandle from = art(SDL_PIXELFORMAT_ARGB8888, c.fromW, c.fromH);
        const SurfaceHandle whole(
            SDL_CreateRGBSurfaceWithFormat(0, c.toW, c.toH, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(SDL_SoftStretchLinear(from.get(), nullptr, whole.get(), nullptr), 0);
        // Over a backdrop, the whole and a part from (left, top).
        for (const auto& [left, top] : {std::pair{0, 0}, std::pair{c.toW / 3, c.toH / 2}}) {
            const int w = c.toW - left, h = c.toH - top;
            std::vector<Uint32> expected(static_cast<std::size_t>(w) * h, 0xff336699u);
            std::vector<Uint32> drawn = expected;
            blendOver(
                {static_cast<const std::uint32_t*>(whole->pixels) + top * whole->pitch / 4 + left,
                 w, h, whole->pitch / 4},
                {expected.data(), w, h, w});
            stretch.blendOver({static_cast<const std::uint32_t*>(from->pixels), c.fromW, c.fromH,
                               from->pitch / 4},
                              c.toW, c.toH, left, top, {drawn.data(), w, h, w});
            EXPECT_EQ(differing(drawn, expected), 0u) << "from " << left << ", " << top;
        }
    }
}

}  // namespace
}  // namespace spud::sdl
