// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/sdl/screen_cover.h"
#include "support/harness.h"
#include "support/picture.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::near;
using testing::Picture;
using testing::Rgb;

// Every pixel of the area is either under a cover or in exactly one uncovered part, and the
// parts stay inside the area.
TEST(ScreenCover, UncoveredPartsAreExactlyWhatNoCoverHides) {
    const SDL_Rect area{0, 0, 20, 12};
    struct Case {
        const char* what;
        std::vector<SDL_Rect> covers;
    };
    const Case cases[] = {
        {"no cover", {}},
        {"the whole area", {{0, 0, 20, 12}}},
        {"larger than the area", {{-5, -5, 40, 40}}},
        {"a hole in the middle", {{5, 3, 6, 4}}},
        {"reaching past an edge", {{15, -2, 10, 5}}},
        {"two that overlap", {{2, 2, 8, 6}, {6, 4, 10, 6}}},
        {"side by side, covering all", {{0, 0, 10, 12}, {10, 0, 10, 12}}},
        {"empty and outside", {{3, 3, 0, 5}, {30, 30, 4, 4}}},
    };
    for (const Case& c : cases) {
        const std::vector<SDL_Rect> parts = sdl::uncoveredParts(area, c.covers);
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                const SDL_Point p{x, y};
                bool covered = false;
                for (const SDL_Rect& r : c.covers) covered = covered || SDL_PointInRect(&p, &r);
                int inParts = 0;
                for (const SDL_Rect& r : parts) inParts += SDL_PointInRect(&p, &r) ? 1 : 0;
                ASSERT_EQ(inParts, covered ? 0 : 1) << c.what << " at " << x << "," << y;
            }
        for (const SDL_Rect& r : parts) {
            SDL_Rect inside;
            ASSERT_TRUE(SDL_IntersectRect(&r, &area, &inside) && SDL_RectEquals(&inside, &r))
                << c.what << ": a part outside the area";
        }
    }
}

constexpr Rgb kRed{224, 48, 48};
constexpr Rgb kGreen{32, 160, 64};
constexpr Rgb kYellow{240, 208, 32};
constexpr Rgb kBlue{32, 64, 224};

class Backdrop : public ::testing::TestWithParam<const char*> {};

// A backdrop 24 units wide is wider than one texture may be at these sizes, so it is drawn in
// tiles: every pixel of the window comes from the right part of the art, with no seam and
// nothing of the background colour (magenta) showing through where the clear was skipped.
TEST_P(Backdrop, BigArtIsDrawnWholeAndInPlaceAndAHugeSpriteIsRefusedWithAMessage) {
    const fs::path dir = fs::temp_directory_path() / ("spud_backdrop_" + std::string(GetParam()) +
                                                      "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const auto run =
        testing::runSpudline("--data " + testing::fixtureDir().string() + " --screenshot " +
                             dir.string() + " --scene 5 --at 0.5 --size " + GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\"huge\" is drawn"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("art/render/blue.svg"), std::string::npos) << run.output;
    const Picture shot(dir / "scene5_0.5s.png");
    ASSERT_TRUE(shot.loaded());

    struct Probe {
        const char* what;
        float x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {"block", -0.5f, 0.5f, kGreen},
        {"block: near its top-left corner", -1.95f, 1.95f, kGreen},
        {"left of the block", -2.1f, 0.5f, kRed},
        {"right of the block", 1.1f, 0.5f, kRed},
        {"above the block", -0.5f, 2.1f, kRed},
        {"below the block", -0.5f, -1.1f, kRed},
        // The halves bar, 2 x 0.4 at (3.5, 1), turned 30 degrees anticlockwise.
        {"turned: its right half up to the right", 3.5f + 0.6f * 0.866f, 1.0f + 0.6f * 0.5f,
         kYellow},
        {"turned: its left half down to the left", 3.5f - 0.6f * 0.866f, 1.0f - 0.6f * 0.5f,
         kGreen},
        {"turned: where the unturned bar would end", 3.5f + 0.9f, 1.0f, kRed},
    };
    for (const Probe& p : probes) {
        const Rgb got = shot.at(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected))
            << GetParam() << ": " << p.what << ": got " << got.r << "," << got.g << "," << got.b;
    }

    // Away from the block's and the bar's edges every pixel is the backdrop's red or green.
    const float blockLeft = shot.toX(-2.0f), blockRight = shot.toX(1.0f);
    const float blockTop = shot.toY(2.0f), blockBottom = shot.toY(-1.0f);
    const float barLeft = shot.toX(2.4f), barTop = shot.toY(1.7f), barBottom = shot.toY(0.3f);
    int wrong = 0, blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool nearBlockEdge =
                (std::abs(x - blockLeft) < 2 || std::abs(x - blockRight) < 2 ||
                 std::abs(y - blockTop) < 2 || std::abs(y - blockBottom) < 2);
            if (nearBlockEdge || (x >= barLeft && y >= barTop && y <= barBottom)) continue;
            const Rgb p = shot.pixel(x, y);
            blue += near(p, kBlue, 40) ? 1 : 0;
            wrong += near(p, kRed) || near(p, kGreen) ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0) << GetParam() << ": pixels neither red nor green";
    EXPECT_EQ(blue, 0) << GetParam() << ": the refused sprite shows";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Backdrop, ::testing::Values("1280x720", "1920x1080", "2048x1536"));

}  // namespace
}  // namespace spud
