#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"
#include "support/software_renderer.h"

namespace spud::sdl {
namespace {

using testing::SoftwareRenderer;

// The other frames of a tiled sprite's animation are tiled in the background (with the art's
// own source, which tiles need), so the frame that shows one does not rasterise it.
TEST_F(SoftwareRenderer, APrefetchedTileIsReadyWithoutBeingMadeWhileDrawing) {
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    const std::string art = "art/render/tile.svg";
    const int width = 3000, height = 600;
    ASSERT_TRUE(cache.drawsInTiles(art, width, height));
    cache.prefetchTile(art, width, height, 1, 0);
    cache.prefetchTile(art, width, height, 99, 0);  // beyond the art: ignored
    cache.setPatient(true);                         // the next frame waits for the background
    cache.startPlanning();
    EXPECT_NE(cache.tile(art, width, height, 1, 0), nullptr);
    EXPECT_FALSE(cache.finishPlanning()) << "the tile was made on the spot";
    // A tile not asked for before is made while drawing, as always.
    cache.startPlanning();
    EXPECT_EQ(cache.tile(art, width, height, 2, 0), nullptr);
    EXPECT_TRUE(cache.finishPlanning());
    EXPECT_NE(cache.tile(art, width, height, 2, 0), nullptr);
}

// A sprite held at one fade gets a raster with the fade in it: its pixels' alpha is the art's
// times the fade, so copying it untinted looks as the tinted copy did.
TEST_F(SoftwareRenderer, AFadedRasterCarriesItsFadeInItsAlpha) {
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    const std::string art = "art/render/blue.svg";
    cache.setPatient(true);
    TextureCache::Art* fadedArt = cache.faded(art, 32, 32, TextureCache::kNoMirror, 77);
    ASSERT_NE(fadedArt, nullptr);
    SDL_Texture* faded = cache.texture(*fadedArt);
    ASSERT_NE(faded, nullptr);
    // Drawn over black, untinted: the blue channel is the art's blue times 77 / 255.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect where{0, 0, 32, 32};
    SDL_RenderCopy(renderer_.get(), faded, nullptr, &where);
    Uint32 pixel = 0;
    const SDL_Rect centre{16, 16, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer_.get(), &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4),
              0);
    // blue.svg is #2040e0.
    EXPECT_NEAR(static_cast<int>(pixel & 0xff), 0xe0 * 77 / 255, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), 0x40 * 77 / 255, 2);
    // Nothing to fade, or not SVG art: no faded raster.
    EXPECT_EQ(cache.faded(art, 32, 32, TextureCache::kNoMirror, 255), nullptr);
    EXPECT_EQ(cache.faded("art/none.png", 32, 32, TextureCache::kNoMirror, 77), nullptr);
}

// Background rasters become textures a budget of pixels a frame, so no frame pays for many
// at once: one that would take the frame past it waits, unless it is the frame's first. Kept
// as pixels (the software renderer), they cost a frame nothing and are all taken at once.
TEST_F(SoftwareRenderer, BackgroundRastersBecomeTexturesWithinAFramesBudget) {
    struct Case {
        TextureCache::Keeping keeping;
        std::vector<std::size_t> madePerFrame;
    };
    for (const Case& c : {Case{TextureCache::Keeping::Textures, {1, 1, 1}},
                          Case{TextureCache::Keeping::ByRenderer, {3}}}) {
        TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets", c.keeping);
        // Each of these is more than half the budget of 128K pixels; the last is over it alone.
        const std::vector<std::pair<std::string, int>> art = {
            {"art/render/blue.svg", 300}, {"art/render/dot.svg", 300}, {"art/render/bar.svg", 400}};
        for (const auto& [asset, side] : art) cache.prefetch(asset, side, side);
        cache.waitForBackground();
        std::vector<std::size_t> madePerFrame;
        for (std::size_t before = 0;
             cache.textureCount() < art.size() && madePerFrame.size() < 10;) {
            cache.startPlanning();
            EXPECT_FALSE(cache.finishPlanning());
            cache.endFrame();
            madePerFrame.push_back(cache.textureCount() - before);
            before = cache.textureCount();
        }
        EXPECT_EQ(madePerFrame, c.madePerFrame)
            << (c.keeping == TextureCache::Keeping::Textures ? "as textures" : "as pixels");
    }
}

// A turn made in the background from the art already kept upright at that size comes out as
// the one rasterised from the file.
TEST_F(SoftwareRenderer, ATurnMadeFromTheUprightArtEqualsOneRasterisedAnew) {
    const std::string art = "art/render/dot.svg";
    const int turn = 5 * (TextureCache::kTurnSteps / 64);  // one of a spin's steps
    auto bytes = [](const TextureCache::Art* made) {
        std::vector<Uint8> out;
        const SDL_Surface* pixels = made ? made->pixels() : nullptr;
        if (!pixels) return out;
        for (int y = 0; y < pixels->h; ++y) {
            const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
            out.insert(out.end(), row, row + pixels->w * 4);
        }
        return out;
    };
    TextureCache anew(renderer_.get(), testing::fixtureDir() / "assets");
    anew.setPatient(true);
    const std::vector<Uint8> expected = bytes(anew.turned(art, 40, 30, turn));
    ASSERT_FALSE(expected.empty());

    TextureCache fromUpright(renderer_.get(), testing::fixtureDir() / "assets");
    ASSERT_NE(fromUpright.get(art, 40, 30), nullptr);  // on screen upright
    fromUpright.endFrame();
    TextureCache::Art* turned = nullptr;
    for (int frame = 0; frame < 5 && !turned; ++frame) {
        fromUpright.startPlanning();
        turned = fromUpright.turned(art, 40, 30, turn);
        EXPECT_FALSE(fromUpright.finishPlanning()) << "made in the frame, not the background";
        fromUpright.endFrame();
        fromUpright.waitForBackground();
    }
    EXPECT_EQ(bytes(turned), expected);
}

}  // namespace
}  // namespace spud::sdl
