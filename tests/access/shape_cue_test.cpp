// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stage 4's damaged potatoes are told apart from good ones by shape, not only by colour: in
// greyscale, with brightness and contrast evened out, each damaged kind still shows strong
// edges a good potato does not have (a bruise's dark blots, a hole and its worm, a sprout).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"

namespace spud {
namespace {

constexpr int kWidth = 240;  // 0.8 x 0.6 world units at 300 px a unit
constexpr int kHeight = 180;

// A picture in greyscale (0..1, luma), with its coverage.
struct Grey {
    std::vector<float> value;
    std::vector<bool> inside;
    float at(int x, int y) const { return value[static_cast<std::size_t>(y * kWidth + x)]; }
};

Grey greyOf(const std::filesystem::path& svg) {
    Grey g;
    SDL_RWops* file = SDL_RWFromFile(svg.string().c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "cannot open " << svg;
        return g;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(file, kWidth, kHeight);
    SDL_RWclose(file);
    if (!raw) {
        ADD_FAILURE() << "cannot rasterise " << svg << ": " << IMG_GetError();
        return g;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba || rgba->w != kWidth || rgba->h != kHeight) {
        ADD_FAILURE() << "unexpected picture of " << svg;
        if (rgba) SDL_FreeSurface(rgba);
        return g;
    }
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < kWidth; ++x) {
            const Uint8* p = row + 4 * x;
            g.value.push_back((0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f);
            g.inside.push_back(p[3] > 128);
        }
    }
    SDL_FreeSurface(rgba);
    return g;
}

// Brightness and contrast evened out: the inside's values to mean 0 and spread 1. A picture
// that differs from another by a tone shift alone becomes the same picture.
Grey normalised(Grey g) {
    double sum = 0, squares = 0;
    int n = 0;
    for (std::size_t i = 0; i < g.value.size(); ++i)
        if (g.inside[i]) {
            sum += g.value[i];
            squares += g.value[i] * g.value[i];
            ++n;
        }
    const double mean = sum / std::max(n, 1);
    const double spread = std::sqrt(std::max(squares / std::max(n, 1) - mean * mean, 1e-12));
    for (float& v : g.value) v = static_cast<float>((v - mean) / spread);
    return g;
}

// Pixels on a strong edge: the Sobel gradient of the evened-out picture above `strength`.
std::vector<bool> strongEdges(const Grey& g, float strength) {
    std::vector<bool> edge(g.value.size(), false);
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            const float gx = g.at(x + 1, y - 1) + 2 * g.at(x + 1, y) + g.at(x + 1, y + 1) -
                             g.at(x - 1, y - 1) - 2 * g.at(x - 1, y) - g.at(x - 1, y + 1);
            const float gy = g.at(x - 1, y + 1) + 2 * g.at(x, y + 1) + g.at(x + 1, y + 1) -
                             g.at(x - 1, y - 1) - 2 * g.at(x, y - 1) - g.at(x + 1, y - 1);
            edge[static_cast<std::size_t>(y * kWidth + x)] = std::hypot(gx, gy) > strength;
        }
    return edge;
}

// The share of the picture's strong edges that lie more than `reach` pixels from any strong
// edge of the other: what the other lacks, as a fraction of all the picture's edges.
double newEdgeShare(const Grey& picture, const Grey& other) {
    constexpr float kStrength = 3.0f;
    constexpr int kReach = 3;
    const auto mine = strongEdges(normalised(picture), kStrength);
    const auto theirs = strongEdges(normalised(other), kStrength);
    int total = 0, fresh = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!mine[static_cast<std::size_t>(y * kWidth + x)]) continue;
            ++total;
            bool near = false;
            for (int dy = -kReach; dy <= kReach && !near; ++dy)
                for (int dx = -kReach; dx <= kReach && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < kWidth && v < kHeight &&
                           theirs[static_cast<std::size_t>(v * kWidth + u)];
                }
            if (!near) ++fresh;
        }
    return total ? static_cast<double>(fresh) / total : 0.0;
}

std::filesystem::path art(const std::string& file) {
    return testing::gameDataDir() / "assets" / "art" / file;
}

// A good potato with its tone shifted (darker, flatter, as a green patch is in grey).
Grey toneShifted(Grey g) {
    for (float& v : g.value) v = 0.6f * v + 0.05f;
    return g;
}

// At least this share of a damaged potato's strong edges are its own. A green patch with two
// dark spots and no other mark comes to 0.19 against the plain potato, 0.30 against the round
// one: the kinds that read by shape come to 0.40 and more.
constexpr double kShapeShare = 0.35;

TEST(ShapeCue, EachDamagedKindShowsEdgesAGoodPotatoLacksInGreyscale) {
    for (const char* good : {"common/potato.svg", "stage4/potato_round.svg"}) {
        const Grey plain = greyOf(art(good));
        ASSERT_FALSE(plain.value.empty());
        for (const char* damaged :
             {"stage4/potato_damaged_bruise.svg", "stage4/potato_damaged_hole.svg",
              "stage4/potato_damaged_green.svg"}) {
            const double share = newEdgeShare(greyOf(art(damaged)), plain);
            EXPECT_GT(share, kShapeShare) << damaged << " against " << good;
            std::cout << damaged << " against " << good << ": " << share << "\n";
        }
    }
}

TEST(ShapeCue, ATonesShiftAloneShowsNoNewEdges) {
    const Grey plain = greyOf(art("common/potato.svg"));
    ASSERT_FALSE(plain.value.empty());
    EXPECT_LT(newEdgeShare(toneShifted(plain), plain), 0.01);
    EXPECT_LT(newEdgeShare(plain, plain), 0.01);
}

}  // namespace
}  // namespace spud
