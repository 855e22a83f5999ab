// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"
#include "support/software_renderer.h"

namespace spud::sdl {
namespace {

namespace fs = std::filesystem;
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

// Art first seen smaller than the least raster size (a card popping up from nothing) barely
// shows: it is made in the background, not with the frame. Bigger art, and every size in
// patient frames (screenshots), is made with the frame that first shows it.
TEST_F(SoftwareRenderer, ArtFirstSeenTinyIsMadeInTheBackground) {
    const std::string art = "art/render/dot.svg";
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    cache.startPlanning();
    EXPECT_EQ(cache.get(art, 5, 3), nullptr);
    EXPECT_EQ(cache.finishPlanning(), 0u);
    cache.endFrame();
    cache.waitForBackground();
    cache.startPlanning();
    EXPECT_NE(cache.get(art, 5, 3), nullptr);
    EXPECT_EQ(cache.finishPlanning(), 0u);

    TextureCache bigger(renderer_.get(), testing::fixtureDir() / "assets");
    bigger.startPlanning();
    EXPECT_EQ(bigger.get(art, 8, 8), nullptr);
    EXPECT_EQ(bigger.finishPlanning(), 1u);
    TextureCache patient(renderer_.get(), testing::fixtureDir() / "assets");
    patient.setPatient(true);
    patient.startPlanning();
    EXPECT_EQ(patient.get(art, 5, 3), nullptr);
    EXPECT_EQ(patient.finishPlanning(), 1u);
}

// A sway setting off from upright: within half a spin step the art upright is the nearest
// step, drawn at once; past it the step is made in the background (drawn otherwise meanwhile).
TEST_F(SoftwareRenderer, ATurnWithinHalfAStepOfUprightIsTheUprightArt) {
    const std::string art = "art/render/dot.svg";
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    TextureCache::Art* upright = cache.get(art, 40, 30);
    ASSERT_NE(upright, nullptr);
    cache.endFrame();
    const int halfStep = TextureCache::kTurnSteps / 64 / 2;
    cache.startPlanning();
    EXPECT_EQ(cache.turned(art, 40, 30, halfStep - 1), upright);
    EXPECT_EQ(cache.turned(art, 40, 30, TextureCache::kTurnSteps - halfStep + 1), upright);
    EXPECT_EQ(cache.turned(art, 40, 30, halfStep), nullptr);
    EXPECT_EQ(cache.finishPlanning(), 0u);
}

// A size a sprite only passes through (growing, shrinking) takes a raster the art already has
// when it is drawn less than a ladder step off that raster on each side, or smaller than it
// down to half, and gets none of its own; a size farther off gets its own in the background,
// the nearest standing in meanwhile.
TEST_F(SoftwareRenderer, ASizePassedNearOrBelowARasterTakesItAndFartherOnesGetTheirOwn) {
    const std::string art = "art/render/dot.svg";
    struct Case {
        float side;
        int ownWidth;  // 0: drawn from the raster made at 70
    } cases[] = {
        {75, 0},     // a ladder step up from 70 at most
        {80, 0},     // an overshoot whose ladder step (91) is farther off, drawn near 70
        {40, 0},     // 70 is less than twice 40
        {100, 108},  // more than a step up: its own ladder step
        {30, 32},    // 70 is more than twice 30: shrunk that far it would lose detail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
        TextureCache::Art* shown = cache.get(art, 70, 70);  // first seen: its exact size
        ASSERT_NE(shown, nullptr);
        auto frame = [&](float side) {
            cache.endFrame();
            cache.startPlanning();
            TextureCache::Art* got = cache.get(art, side, side);
            EXPECT_EQ(cache.finishPlanning(), 0u);
            return got;
        };
        EXPECT_EQ(frame(c.side), shown) << "stands in at once";
        cache.waitForBackground();
        TextureCache::Art* later = frame(c.side);
        ASSERT_NE(later, nullptr);
        if (c.ownWidth == 0) {
            EXPECT_EQ(later, shown);
            EXPECT_EQ(cache.textureCount(), 1u);
        } else {
            EXPECT_NE(later, shown);
            EXPECT_EQ(later->width(), c.ownWidth);
        }
    }
}

// A sprite waiting turned off screen (a shovel about to lean in) gets the spin step it will
// take made ahead with its upright art, so on screen it is a turned copy at once; near
// upright the upright art is that step, and nothing more is made.
TEST_F(SoftwareRenderer, ATurnMadeAheadIsReadyWhenTheSpriteShows) {
    const std::string art = "art/render/dot.svg";
    const int turn = 5 * (TextureCache::kTurnSteps / 64) + 3;
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    cache.prefetch(art, 40, 30);
    cache.prefetchTurned(art, 40, 30, turn);
    cache.prefetchTurned(art, 40, 30, 10);
    cache.waitForBackground();
    cache.startPlanning();
    EXPECT_NE(cache.turned(art, 40, 30, turn), nullptr);
    EXPECT_EQ(cache.finishPlanning(), 0u);
    EXPECT_EQ(cache.textureCount(), 2u) << "the upright art and one step";
}

// Another scene's first frame keeps the art it draws or asks for ahead and drops the rest:
// scenes share little art, and a child playing on should not carry every stage's pictures.
TEST_F(SoftwareRenderer, ASceneStartingKeepsOnlyTheArtItsFirstFrameUses) {
    const std::string dot = "art/render/dot.svg", bar = "art/render/bar.svg";
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    for (const auto& [art, side] : {std::pair{dot, 40}, {bar, 80}, {"art/render/blue.svg", 20}})
        ASSERT_NE(cache.get(art, side, side), nullptr);
    cache.endFrame();
    ASSERT_EQ(cache.textureCount(), 3u);
    cache.startScene();
    ASSERT_NE(cache.get(dot, 40, 40), nullptr);  // drawn again
    cache.prefetch(bar, 80, 80);                 // about to show
    cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_EQ(cache.bytes(), (40u * 40u + 80u * 80u) * 4u);
    // Only the scene's first frame drops art.
    cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 2u);
}

// A turned raster or a tile of big art left unused for two seconds goes (a spin's steps are
// many; a view the camera left is made again as a pan brings it back); upright art stays until
// the budget or another scene needs its room.
TEST_F(SoftwareRenderer, TurnedRastersAndTilesUnusedForTwoSecondsGo) {
    const std::string dot = "art/render/dot.svg", big = "art/render/tile.svg";
    struct Case {
        const char* what;
        std::function<bool(TextureCache&)> make;  // the raster that is to go
    };
    const Case cases[] = {
        {"turned",
         [&](TextureCache& c) { return c.turned(dot, 40, 40, TextureCache::kTurnSteps / 8); }},
        {"tile",
         [&](TextureCache& c) {
             c.prefetchTile(big, 3000, 600, 1, 0);
             c.waitForBackground();
             return c.tile(big, 3000, 600, 1, 0) != nullptr;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
        cache.setPatient(true);
        ASSERT_NE(cache.get(dot, 40, 40), nullptr);
        ASSERT_TRUE(k.make(cache));
        ASSERT_EQ(cache.textureCount(), 2u);
        for (int frame = 0; frame < 120; ++frame) cache.endFrame();
        EXPECT_EQ(cache.textureCount(), 2u) << "kept for two seconds";
        cache.endFrame();
        EXPECT_EQ(cache.textureCount(), 1u);
        EXPECT_EQ(cache.bytes(), 40u * 40u * 4u) << "the upright art is what is left";
    }
}

// A turn the scene comes back to after it went (a plant swaying to the same lean every two
// seconds and a bit, the same potato riding by again on a belt left running) is made once
// more and then kept, so a scene left alone stops rasterising; another scene lets it go.
TEST_F(SoftwareRenderer, ATurnedRasterMadeAgainAfterItWentIsKept) {
    const std::string dot = "art/render/dot.svg";
    const int lean = TextureCache::kTurnSteps / 8;
    TextureCache cache(renderer_.get(), testing::fixtureDir() / "assets");
    cache.setPatient(true);
    auto frame = [&](bool leaning) {
        ASSERT_NE(cache.get(dot, 40, 40), nullptr);
        if (leaning) {
            ASSERT_NE(cache.turned(dot, 40, 40, lean), nullptr);
        }
        cache.endFrame();
    };
    // Leaning for a frame every 130 frames: just longer than a turn is kept unused.
    auto sway = [&](int times) {
        for (int i = 0; i < times; ++i)
            for (int f = 0; f < 130; ++f) frame(f == 0);
    };
    sway(1);
    EXPECT_EQ(cache.textureCount(), 1u) << "the lean went, unused for two seconds";
    const std::size_t before = cache.rastersMade();
    sway(1);
    EXPECT_EQ(cache.rastersMade(), before + 1) << "made again once";
    EXPECT_EQ(cache.textureCount(), 2u) << "and kept";
    sway(5);
    EXPECT_EQ(cache.rastersMade(), before + 1) << "never made again";
    // Another scene that does not draw it lets it go with the rest of the last scene's art.
    cache.startScene();
    ASSERT_NE(cache.get("art/render/bar.svg", 40, 40), nullptr);
    cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 1u);
}

// A turn, mirror image or fade of art already kept upright at that size is made from those
// pixels, in the background or with the frame, not from the file again: it comes out as one
// rasterised from the file would, even once the file has changed.
TEST_F(SoftwareRenderer, VariantsOfArtOnScreenAreMadeFromItsUprightPixels) {
    const fs::path dir = fs::temp_directory_path() / ("spud_variants_" + std::to_string(getpid()));
    fs::create_directories(dir / "art");
    const std::string art = "art/lopsided.svg";
    auto write = [&](const std::string& svg) { std::ofstream(dir / art) << svg; };
    // Partly clear and different on every side, so a wrong mirror or turn shows.
    const std::string lopsided =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">)"
        R"(<circle cx="35" cy="40" r="30" fill="#d02080"/><rect x="60" y="70" width="38" )"
        R"(height="20" fill="#2080d0" fill-opacity="0.6"/></svg>)";
    const std::string other =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">)"
        R"(<rect width="10" height="10" fill="#30c030"/></svg>)";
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
    // A step of the size ladder, where a variant asked for at a new size is made.
    const int side = 64;
    const int turn = 5 * (TextureCache::kTurnSteps / 64);  // one of a spin's steps
    struct Case {
        const char* name;
        std::function<TextureCache::Art*(TextureCache&)> ask;
    };
    const std::vector<Case> cases = {
        {"turned", [&](TextureCache& c) { return c.turned(art, side, side, turn); }},
        {"mirrored both ways",
         [&](TextureCache& c) {
             return c.get(art, side, side, TextureCache::kMirrorX | TextureCache::kMirrorY);
         }},
        {"faded", [&](TextureCache& c) { return c.faded(art, side, side, 0, 77); }},
        {"mirrored and faded",
         [&](TextureCache& c) { return c.faded(art, side, side, TextureCache::kMirrorX, 77); }},
    };
    for (const Case& c : cases)
        for (const bool withTheFrame : {false, true}) {
            const std::string what =
                std::string(c.name) + (withTheFrame ? ", with the frame" : ", in the background");
            write(lopsided);
            TextureCache anew(renderer_.get(), dir);
            anew.setPatient(true);
            const std::vector<Uint8> expected = bytes(c.ask(anew));
            ASSERT_FALSE(expected.empty()) << what;

            TextureCache cache(renderer_.get(), dir);
            cache.setPatient(true);
            ASSERT_NE(cache.get(art, side, side), nullptr) << what;  // on screen upright
            cache.endFrame();
            write(other);
            cache.setPatient(withTheFrame);
            TextureCache::Art* made = nullptr;
            for (int frame = 0; frame < 20 && !made; ++frame) {
                cache.startPlanning();
                made = c.ask(cache);
                cache.finishPlanning();
                cache.endFrame();
                cache.waitForBackground();
            }
            EXPECT_EQ(bytes(made), expected) << what;
        }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace spud::sdl
