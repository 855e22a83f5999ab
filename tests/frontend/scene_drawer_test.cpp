// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/scene_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "support/harness.h"
#include "support/software_renderer.h"

namespace spud::sdl {
namespace {

class SceneDrawing : public testing::SoftwareRenderer {
  protected:
    // Square: the design width shows across, 60 pixels a unit, so the art lands on whole
    // pixels and nothing is stretched for want of them.
    int windowSize() const override { return 640; }
};

// Art about to show is made before it does, so no frame stops to rasterise it: a hint
// waiting faded out, the next frame of a running belt, the art of a burst not yet fired, and
// the size a card popping up comes to rest at, which is then copied at its own size at once.
// Frames wait here for the background (settled), so what was made ahead is always ready.
TEST_F(SceneDrawing, ArtAboutToShowIsMadeBeforeItShows) {
    testing::Harness h;
    ASSERT_TRUE(h.load(40));
    h.engine().setViewport({windowSize(), windowSize()});
    SceneDrawer drawer(renderer_.get(), testing::fixtureDir());
    auto frame = [&] {
        h.runFrames(1);
        drawer.draw(h.engine(), true);
        return drawer.pixelWork();
    };
    EXPECT_GT(frame().madeOnTheSpot, 0u) << "the first frame makes what it shows";
    EXPECT_EQ(frame().madeOnTheSpot, 0u);
    h.scene().find("hint")->get<Sprite>()->setAlpha(1.0f);
    h.scene().find("burst")->get<ParticleSystem>()->play();
    h.runFrames(1);  // the belt moves on to its second frame (of 20 a second)
    const PixelWork shown = frame();
    ASSERT_EQ(h.scene().find("belt")->get<Sprite>()->asset(), "art/render/halves.svg");
    EXPECT_EQ(shown.madeOnTheSpot, 0u) << "the hint, the burst or the belt's next frame";
    EXPECT_EQ(shown.scaled, 0.0);

    // Growing, the card takes the sizes on its way as they come; at rest it needs nothing new.
    GameObject& card = *h.scene().find("card");
    h.engine().tweens().request(card, TweenRequest::scale().to(1.0f, 1.0f).time(0.25f));
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_EQ(card.localScale(), Vec3(1.0f, 1.0f, 1.0f));
    const PixelWork resting = frame();
    EXPECT_EQ(resting.madeOnTheSpot, 0u);
    EXPECT_EQ(resting.scaled, 0.0) << "the card at rest is copied at its own size";
}

// Turned rasters pay where a sprite turns at a steady size slowly enough to show each of its
// spin's steps many times (a wheel rolling). A sprite wobbling while it pulses (a finale's
// buttons) pauses at a new size at each end of its pulse, and would get a spin's worth of steps
// for every such size; one spinning fast (a potato spinning into a bucket, three turns a
// second) would show each step about once. Those two are sampled turned from upright art.
// A steady turn never stops a frame to make what it shows.
TEST_F(SceneDrawing, OnlyASpriteTurningSteadilyKeepsTurnedRasters) {
    struct Case {
        const char* what;
        std::optional<TweenRequest> pulse;
        TweenRequest turn;
        bool keepsSteps;
    };
    const Case cases[] = {
        {"a wheel rolling at 360 degrees a second", std::nullopt,
         TweenRequest::rotate()
             .to(std::nullopt, std::nullopt, -1080.0f)
             .speed(360.0f)
             .easing("linear"),
         true},
        {"a potato spinning at 1100 degrees a second", std::nullopt,
         TweenRequest::rotate()
             .to(std::nullopt, std::nullopt, -1100.0f)
             .time(1.0f)
             .easing("linear"),
         false},
        {"a button wobbling as it pulses",
         TweenRequest::scale()
             .to(1.1f, 1.1f)
             .time(0.5f)
             .easing("easeOutElastic")
             .looping(LoopMode::PingPong),
         TweenRequest::rotate()
             .to(std::nullopt, std::nullopt, 1080.0f)
             .time(4.0f)
             .easing("easeOutElastic")
             .looping(LoopMode::Loop),
         false},
    };
    for (const Case& c : cases) {
        testing::Harness h;
        ASSERT_TRUE(h.load(40));
        h.engine().setViewport({windowSize(), windowSize()});
        SceneDrawer drawer(renderer_.get(), testing::fixtureDir());
        GameObject& card = *h.scene().find("card");
        card.setLocalScale(Vec3(1.0f, 1.0f, 1.0f));
        if (c.pulse) h.engine().tweens().request(card, *c.pulse);
        h.engine().tweens().request(card, c.turn);
        std::size_t madeLater = 0;
        for (int i = 0; i < 150; ++i) {
            h.runFrames(1);
            drawer.draw(h.engine(), false);
            if (i > 0) madeLater += drawer.pixelWork().madeOnTheSpot;
            drawer.textures().waitForBackground();  // what it asked for ahead is ready
        }
        // Upright rasters of the card and its pixels for sampling take about 0.3 MB; a spin's
        // steps take over 4 MB.
        EXPECT_EQ(drawer.textures().bytes() > 1024u * 1024u, c.keepsSteps) << c.what;
        // Its steps, and the half turn (the art mirrored both ways), are made ahead; a sprite
        // sampled turned is sampled at its half turn too.
        EXPECT_EQ(madeLater, 0u) << c.what;
    }
}

// A game scene left alone makes its art in its first seconds and then nothing: what it
// shows again (a plant swaying back to the same lean, the menu's star spinning round, the
// finale's buttons pulsing) is drawn from rasters it kept, not rasterised each time it comes.
TEST_F(SceneDrawing, AGameSceneLeftAloneStopsRasterising) {
    for (const int scene : {0, 3, 10}) {
        testing::Harness h(testing::gameDataDir());
        ASSERT_TRUE(h.load(scene));
        h.engine().setViewport({windowSize(), windowSize()});
        SceneDrawer drawer(renderer_.get(), testing::gameDataDir());
        auto leaveAlone = [&](double seconds) {
            for (int frame = 0; frame < std::lround(seconds * 60.0); ++frame) {
                h.runFrames(1);
                drawer.draw(h.engine(), false);
                drawer.textures().waitForBackground();
            }
            return drawer.textures().rastersMade();
        };
        const std::size_t firstSeconds = leaveAlone(10.0);
        EXPECT_GT(firstSeconds, 0u);
        EXPECT_EQ(leaveAlone(10.0), firstSeconds) << "scene " << scene;
    }
}

// Big art drawn in tiles behind opaque tiles drawn after it (a sky behind a hall) is only made
// where it shows: behind art made in the same frame, its tiles are asked for in a second round
// of planning, once the art in front is known to hide them.
TEST_F(SceneDrawing, TilesHiddenBehindOpaqueTilesAreNeverMade) {
    // Tiles of each art on screen, drawn alone.
    const auto tilesMade = [&](bool withFront, bool withSky) {
        testing::Harness h;
        EXPECT_TRUE(h.load(41));
        h.engine().setViewport({windowSize(), windowSize()});
        h.scene().find("front")->setActive(withFront);
        h.scene().find("sky")->setActive(withSky);
        SceneDrawer drawer(renderer_.get(), testing::fixtureDir());
        h.runFrames(1);
        drawer.draw(h.engine(), false);
        return drawer.textures().textureCount();
    };
    const std::size_t front = tilesMade(true, false);
    ASSERT_GT(front, 1u) << "drawn in tiles";
    const std::size_t sky = tilesMade(false, true);
    ASSERT_GT(sky, 1u);
    EXPECT_EQ(tilesMade(true, true), front) << "the sky wholly behind the front";

    // Once the front goes, the sky shows, and is made as it does.
    testing::Harness h;
    ASSERT_TRUE(h.load(41));
    h.engine().setViewport({windowSize(), windowSize()});
    SceneDrawer drawer(renderer_.get(), testing::fixtureDir());
    h.runFrames(1);
    drawer.draw(h.engine(), false);
    h.scene().find("front")->setActive(false);
    h.runFrames(1);
    drawer.draw(h.engine(), false);
    EXPECT_EQ(drawer.textures().textureCount(), front + sky) << "the sky's tiles are made";
    EXPECT_EQ(drawer.pixelWork().cleared, 0.0) << "and drawn";
}

// While a camera pans over big art, the tiles coming on screen are made ahead in the
// background, not in the frame they first show (which would stall every few frames).
TEST_F(SceneDrawing, APanMakesTheTilesComingOnScreenAhead) {
    testing::Harness h;
    ASSERT_TRUE(h.load(41));
    h.engine().setViewport({windowSize(), windowSize()});
    h.scene().find("front")->setActive(false);  // the sky alone, 48 wide
    GameObject* camera = h.scene().find("Main Camera");
    SceneDrawer drawer(renderer_.get(), testing::fixtureDir());
    std::size_t madeWhilePanning = 0, tilesAtFirst = 0, tilesSeen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // A quarter unit a frame: a new column of tiles every nine frames or so.
        camera->setPosition(camera->position() + Vec3(frame > 0 ? 0.25f : 0.0f, 0.0f, 0.0f));
        h.runFrames(1);
        drawer.draw(h.engine(), true);
        // The first frame makes what it shows, the first moving one what the pan first brings.
        if (frame >= 2) madeWhilePanning += drawer.pixelWork().madeOnTheSpot;
        if (frame == 0) tilesAtFirst = drawer.textures().textureCount();
        tilesSeen = std::max(tilesSeen, drawer.textures().textureCount());
    }
    EXPECT_EQ(madeWhilePanning, 0u);
    EXPECT_GE(tilesSeen, 2 * tilesAtFirst) << "the pan went over several columns of tiles";
}

}  // namespace
}  // namespace spud::sdl
