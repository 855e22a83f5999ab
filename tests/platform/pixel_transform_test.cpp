// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/pixel_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/render/pixel_mix.h"
#include "platform/render/pixel_transform_rows.h"

namespace spud {
namespace {

constexpr std::uint32_t kRed = 0xffe03030u, kGreen = 0xff20a040u, kBlue = 0xff2040e0u,
                        kYellow = 0xfff0d020u;

// A 4 x 4 source in quarters: red top-left, green top-right, blue bottom-left, yellow
// bottom-right.
std::vector<std::uint32_t> quarters() {
    std::vector<std::uint32_t> p(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow);
    return p;
}

struct Drawn {
    std::vector<std::uint32_t> pixels;
    int width;
    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

Drawn draw(const std::vector<std::uint32_t>& source, int sourceSide, int side, const SourceMap& map,
           PixelTint tint = {}, Filter filter = Filter::Nearest) {
    Drawn out{std::vector<std::uint32_t>(side * side, 0xdeadbeefu), side};
    drawTransformed({source.data(), sourceSide, sourceSide, sourceSide},
                    {out.pixels.data(), side, side, side}, map, tint, filter);
    return out;
}

// Where the four quarters land, by a pixel inside each quarter of an 8 x 8 output of the
// 4 x 4 source mapped at twice its size, through each map.
TEST(PixelTransform, MapsPutEachQuarterWhereTheTransformSendsIt) {
    const auto source = quarters();
    struct Case {
        const char* what;
        SourceMap map;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"twice the size", {0, 0.5, 0, 0, 0, 0.5}, kRed, kGreen, kBlue, kYellow},
        {"mirrored left to right", {4, -0.5, 0, 0, 0, 0.5}, kGreen, kRed, kYellow, kBlue},
        {"mirrored top to bottom", {0, 0.5, 0, 4, 0, -0.5}, kBlue, kYellow, kRed, kGreen},
        // A quarter turn anticlockwise: the source's right side comes to the top.
        {"a quarter turn", {4, 0, -0.5, 0, 0.5, 0}, kGreen, kYellow, kRed, kBlue},
    };
    for (const Case& c : cases) {
        for (const Filter filter : {Filter::Nearest, Filter::Smooth}) {
            const Drawn out = draw(source, 4, 8, c.map, {}, filter);
            EXPECT_EQ(out.at(1, 1), c.topLeft) << c.what;
            EXPECT_EQ(out.at(6, 1), c.topRight) << c.what;
            EXPECT_EQ(out.at(1, 6), c.bottomLeft) << c.what;
            EXPECT_EQ(out.at(6, 6), c.bottomRight) << c.what;
            // The outermost pixels sample beyond the last texel centres: the nearest texel
            // keeps them whole, smoothing fades them out over the half texel.
            const std::uint32_t corner = out.at(7, 7) >> 24;
            if (filter == Filter::Nearest)
                EXPECT_EQ(corner, 255u) << c.what;
            else
                EXPECT_LT(corner, 255u) << c.what;
        }
    }
}

// A piece drawn a band of rows at a time (into a small scratch) is the piece drawn whole, row
// for row, whatever the filter and however the bands fall.
TEST(PixelTransform, BandsOfRowsAreTheRowsOfTheWhole) {
    const auto source = quarters();
    const int side = 23;
    const double angle = 0.37, c = std::cos(angle) * 0.3, s = std::sin(angle) * 0.3;
    const SourceMap map{0.7, c, s, -0.4, -s, c};
    for (const Filter filter : {Filter::Nearest, Filter::Smooth}) {
        const Drawn whole = draw(source, 4, side, map, {200, 255, 90, 180}, filter);
        for (const int band : {1, 5, 16}) {
            std::vector<std::uint32_t> rows(static_cast<std::size_t>(side) * band);
            for (int first = 0; first < side; first += band) {
                const int count = std::min(band, side - first);
                drawTransformed({source.data(), 4, 4, 4}, {rows.data(), side, count, side}, map,
                                {200, 255, 90, 180}, filter, first);
                for (int y = 0; y < count; ++y)
                    for (int x = 0; x < side; ++x)
                        ASSERT_EQ(rows[static_cast<std::size_t>(y * side + x)],
                                  whole.at(x, first + y))
                            << "band " << band << ", row " << first + y << ", x " << x;
            }
        }
    }
}

// Beyond the source every pixel is written fully transparent (the atlas holds old pieces),
// and smooth edges fade out in alpha while keeping their colour (no dark fringe).
TEST(PixelTransform, OutsideIsTransparentAndSmoothEdgesFadeWithoutDarkening) {
    const std::vector<std::uint32_t> source(16, kRed);
    // The 4 x 4 source in the middle of a 12 x 12 output.
    const SourceMap map{-4, 1, 0, -4, 0, 1};
    for (const Filter filter : {Filter::Nearest, Filter::Smooth}) {
        const Drawn out = draw(source, 4, 12, map, {}, filter);
        for (int i : {0, 2, 9, 11}) {
            EXPECT_EQ(out.at(i, 0), 0u);
            EXPECT_EQ(out.at(0, i), 0u);
            EXPECT_EQ(out.at(11, i), 0u);
        }
        EXPECT_EQ(out.at(5, 5), kRed);
        EXPECT_EQ(out.at(6, 6), kRed);
    }
    // Half a pixel to the right: the left edge column is half covered.
    const Drawn out = draw(source, 4, 12, {-4.5, 1, 0, -4, 0, 1}, {}, Filter::Smooth);
    const std::uint32_t edge = out.at(4, 6);
    EXPECT_NEAR(static_cast<int>(edge >> 24), 128, 2);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((edge >> shift) & 0xff),
                    static_cast<int>((kRed >> shift) & 0xff), 1);
}

TEST(PixelTransform, TintMultipliesColourAndAlpha) {
    const std::vector<std::uint32_t> source(16, 0xff80ff40u);
    const PixelTint tint{255, 128, 0, 128};
    for (const Filter filter : {Filter::Nearest, Filter::Smooth}) {
        const Drawn out = draw(source, 4, 4, {}, tint, filter);
        const std::uint32_t p = out.at(1, 1);
        EXPECT_EQ(p >> 24, 128u);
        EXPECT_EQ((p >> 16) & 0xff, 0x80u);
        EXPECT_EQ((p >> 8) & 0xff, 128u);
        EXPECT_EQ(p & 0xff, 0u);
    }
    // A tint of no alpha leaves nothing.
    EXPECT_EQ(draw(source, 4, 4, {}, {255, 255, 255, 0}).at(1, 1), 0u);
}

// Every channel of every pixel is (value * tint + 127) / 255, and a pixel whose alpha comes out
// 0 is 0 all through: over a spread of values and tints, and a row whose length is not a
// multiple of four.
TEST(PixelTransform, TintIsExactForEveryChannelValue) {
    const int side = 7;
    std::vector<std::uint32_t> source(side * side);
    for (const PixelTint tint : {PixelTint{255, 128, 0, 128}, PixelTint{13, 200, 255, 1},
                                 PixelTint{254, 255, 3, 255}, PixelTint{255, 255, 255, 77}}) {
        for (std::uint32_t start = 0; start < 256; start += side * side) {
            for (std::size_t i = 0; i < source.size(); ++i) {
                const std::uint32_t v = (start + static_cast<std::uint32_t>(i)) % 256;
                source[i] = v << 24 | (255 - v) << 16 | (v * 7 % 256) << 8 | (v * 13 % 256);
            }
            const Drawn out = draw(source, side, side, {}, tint, Filter::Nearest);
            for (std::size_t i = 0; i < source.size(); ++i) {
                auto times = [](std::uint32_t v, std::uint32_t t) { return (v * t + 127) / 255; };
                const std::uint32_t p = source[i];
                const std::uint32_t a = times(p >> 24, tint.a);
                const std::uint32_t expected =
                    a == 0 ? 0u
                           : a << 24 | times((p >> 16) & 0xff, tint.r) << 16 |
                                 times((p >> 8) & 0xff, tint.g) << 8 | times(p & 0xff, tint.b);
                ASSERT_EQ(out.pixels[i], expected) << "pixel " << i << " of " << std::hex << p;
            }
        }
    }
}

// Maps a hostile caller might pass: not finite, or so far away that fixed point would overflow.
// Nothing is read out of bounds (the sanitizer build checks) and the output is transparent.
TEST(PixelTransform, BadMapsAndSourcesDrawNothing) {
    const auto source = quarters();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const SourceMap maps[] = {{nan, 1, 0, 0, 0, 1},
                              {0, inf, 0, 0, 0, 1},
                              {1e300, 1, 0, 0, 0, 1},
                              {0, 1e12, 0, 0, 0, 1},
                              {-3e9, 1, 0, 5e9, 0, 1}};
    for (const SourceMap& map : maps)
        for (const Filter filter : {Filter::Nearest, Filter::Smooth}) {
            const Drawn out = draw(source, 4, 8, map, {}, filter);
            for (std::uint32_t p : out.pixels) ASSERT_EQ(p, 0u);
        }
    std::vector<std::uint32_t> out(64, 1);
    drawTransformed({nullptr, 0, 0, 0}, {out.data(), 8, 8, 8}, {}, {});
    for (std::uint32_t p : out) EXPECT_EQ(p, 0u);
}

// The smooth sample's mix of four texels, done with vector instructions where the machine has
// them, gives the portable integer code's result to the bit: for texels of every kind (clear,
// solid, translucent) at random weights, and for every alpha with every channel value at the
// weights' ends.
TEST(PixelTransform, TheVectorMixIsThePortableMixToTheBit) {
    std::mt19937 random(7);
    auto texel = [&] {
        std::uint32_t p = random();
        switch (random() % 4) {
            case 0:
                return p | 0xff000000u;  // solid
            case 1:
                return p & 0x00ffffffu;  // clear, with colour left in it
            default:
                return p;
        }
    };
    for (int i = 0; i < 1000000; ++i) {
        const std::uint32_t t00 = texel(), t10 = texel(), t01 = texel(), t11 = texel();
        const std::uint32_t fx = random() % 256, fy = random() % 256;
        ASSERT_EQ(mixFour(t00, t10, t01, t11, fx, fy), mixFourPortable(t00, t10, t01, t11, fx, fy))
            << std::hex << t00 << ' ' << t10 << ' ' << t01 << ' ' << t11 << std::dec << " at " << fx
            << ", " << fy;
    }
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            for (std::uint32_t f : {0u, 1u, 255u}) {
                const std::uint32_t p = a << 24 | c << 16 | (255 - c) << 8 | c;
                const std::uint32_t q = a << 24 | (255 - c) << 16 | c << 8 | (c ^ 0x55u);
                ASSERT_EQ(mixFour(p, q, q, p, f, 255 - f), mixFourPortable(p, q, q, p, f, 255 - f))
                    << "alpha " << a << ", channel " << c << ", weight " << f;
            }
}

// Pieces drawn as the game draws them (smooth rows eight pixels at a time where the machine
// allows) are the pieces sampled one pixel at a time, to the bit: over a table of maps, each
// moved and turned a little at random, through a source of flat fills, clear and translucent
// texels and odd sizes (its row padding poisoned, so reading past an edge shows), every tint
// kind and both filters, whole and in bands.
TEST(PixelTransform, FastRowsAreTheOneAtATimeSamplesToTheBit) {
    std::mt19937 random(11);
    struct Art {
        std::vector<std::uint32_t> pixels;
        int width, height, stride;
    };
    auto art = [&](int width, int height, int stride) {
        Art a{std::vector<std::uint32_t>(static_cast<std::size_t>(stride) * height, 0xff00ff00u),
              width, height, stride};
        const std::uint32_t fills[] = {0xffe9b45cu, 0xff2b1d16u, 0x00a0b0c0u, 0x80e03030u};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t p = fills[(x / 5 + y / 4 * 3) % 4];
                if (random() % 3 == 0) {
                    p = random();
                    if (random() % 2) p |= 0xff000000u;
                }
                a.pixels[static_cast<std::size_t>(y) * stride + x] = p;
            }
        return a;
    };
    // A patch, and a strip longer than 16-bit texel coordinates reach.
    const Art patch = art(37, 29, 41), strip = art(33000, 3, 33003);
    auto turned = [](double turns, double scale, double u0, double v0) {
        const double c = std::cos(turns * 2 * M_PI) * scale, s = std::sin(turns * 2 * M_PI) * scale;
        return SourceMap{u0, c, s, v0, -s, c};
    };
    const struct {
        const char* what;
        SourceMap map;
        bool onStrip = false;
    } cases[] = {
        {"as it is, moved a fraction", {-3.3, 1, 0, -2.6, 0, 1}},
        // Rows stepping exactly halfway between two fixed-point values.
        {"stepping on halves of the fixed point",
         {-2.5 + 0.25 / 65536, 2 + 0.5 / 65536, 0, -3 - 0.5 / 65536, 0, 0.5}},
        {"grown", {-1, 0.37, 0, -0.5, 0, 0.41}},
        {"grown a hundredfold", {10, 0.01, 0, 12, 0, 0.01}},
        {"shrunk", {-4, 2.3, 0, -3, 0, 1.9}},
        {"mirrored", {40, -0.6, 0, 31, 0, -0.7}},
        {"sheared", {-8, 0.5, 0.4, -2, 0.2, 0.5}},
        {"a column at a time", {5.5, 0, 0.5, -2, 0.5, 0}},
        {"turned a little", turned(0.03, 0.6, -2, 8)},
        {"turned a third", turned(0.33, 0.45, 30, 20)},
        {"turned most of the way", turned(0.9, 0.8, -10, 14)},
        {"far off the source", {-5e4, 1, 0, 3e4, 0, 1}},
        {"in long strides", {-6e4, 2e4, 0, 3, 0, 0.5}},
        {"along a long strip", {32740, 0.7, 0.1, -1, 0, 0.1}, true},
        {"far along a long strip, shrunk", {32500, 9.1, 0, 0, 0, 0.05}, true},
    };
    const PixelTint tints[] = {
        {}, {255, 255, 255, 101}, {254, 128, 77, 180}, {13, 200, 255, 1}, {255, 255, 255, 0}};
    const int outWidth = 83, outHeight = 45, outStride = 87, band = 16;
    std::uniform_real_distribution<double> jitter(-0.5, 0.5);
    auto drawn = [&](auto draw, const Art& source, const SourceMap& map, PixelTint tint,
                     Filter filter, int rows, int firstRow) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(outStride) * rows, 0x12345678u);
        draw(PixelsIn{source.pixels.data(), source.width, source.height, source.stride},
             PixelsOut{out.data(), outWidth, rows, outStride}, map, tint, filter, firstRow);
        return out;
    };
    const auto fast = [](auto&&... a) { drawTransformed(a...); };
    const auto reference = [](auto&&... a) { transform_rows::drawTransformedOneByOne(a...); };
    for (const auto& c : cases)
        for (int variant = 0; variant < 8; ++variant) {
            const Art& source = c.onStrip ? strip : patch;
            SourceMap map = c.map;
            if (variant > 0) {
                map.u0 += jitter(random) * 9;
                map.v0 += jitter(random) * 9;
                map.uPerX += jitter(random) * 0.05;
                map.vPerY += jitter(random) * 0.05;
                map.uPerY += jitter(random) * 0.05;
            }
            for (const PixelTint tint : tints)
                for (const Filter filter : {Filter::Smooth, Filter::Nearest}) {
                    ASSERT_EQ(drawn(fast, source, map, tint, filter, outHeight, 0),
                              drawn(reference, source, map, tint, filter, outHeight, 0))
                        << c.what << ", variant " << variant << ", tint alpha " << +tint.a;
                    for (int first = 0; first < outHeight; first += band) {
                        const int rows = std::min(band, outHeight - first);
                        ASSERT_EQ(drawn(fast, source, map, tint, filter, rows, first),
                                  drawn(reference, source, map, tint, filter, rows, first))
                            << c.what << ", variant " << variant << ", band at " << first;
                    }
                    // Some columns only (a piece within a changed rectangle): those as the whole
                    // row has them, and nothing else written.
                    const auto whole = drawn(reference, source, map, tint, filter, outHeight, 0);
                    const int from = 5 + variant * 3, to = outWidth - 7 - variant;
                    const auto window = drawn([&](auto&&... a) { drawTransformed(a..., from, to); },
                                              source, map, tint, filter, outHeight, 0);
                    for (int y = 0; y < outHeight; ++y)
                        for (int x = 0; x < outStride; ++x) {
                            const std::size_t i = static_cast<std::size_t>(y) * outStride + x;
                            const bool inside = x >= from && x < to;
                            ASSERT_EQ(window[i], inside ? whole[i] : 0x12345678u)
                                << c.what << ", variant " << variant << ", columns " << from
                                << " to " << to << ", at " << x << "," << y;
                        }
                }
        }
}

}  // namespace
}  // namespace spud
