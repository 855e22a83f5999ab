// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/pixel_yardstick.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace spud {

namespace {

// Source over destination with straight alpha, as a software renderer blends sprites.
inline std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24, keep = 255 - a;
    const std::uint32_t rb = ((s & 0xff00ff) * a + (d & 0xff00ff) * keep) >> 8 & 0xff00ff;
    const std::uint32_t g = ((s & 0xff00) * a + (d & 0xff00) * keep) >> 8 & 0xff00;
    return 0xff000000u | rb | g;
}

// In blocks of eight, which the compiler turns into vector code at the baseline instruction set
// (as a hand-written C blitter would be), then the rest one by one.
void blend(const std::uint32_t* __restrict source, std::uint32_t* __restrict target,
           std::size_t count) {
    constexpr std::size_t kBlock = 8;
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k)
            target[i + k] = blendOne(source[i + k], target[i + k]);
    for (; i < count; ++i) target[i] = blendOne(source[i], target[i]);
}

// Runs `work(offset, count)` over `pixels` pixels of a picture of `area` pixels, row-sized
// pieces wrapping round the picture.
template <typename Work>
void overPicture(double pixels, std::size_t area, std::size_t row, Work work) {
    auto left = static_cast<std::size_t>(pixels);
    std::size_t at = 0;
    while (left > 0) {
        const std::size_t count = std::min({left, row, area - at});
        work(at, count);
        left -= count;
        at = at + count == area ? 0 : at + count;
    }
}

}  // namespace

std::vector<double> yardstickPasses(const sdl::PixelWork& work, int width, int height, int passes) {
    std::vector<double> times;
    if (width <= 0 || height <= 0 || passes <= 0) return times;
    times.reserve(static_cast<std::size_t>(passes));
    const std::size_t area = static_cast<std::size_t>(width) * height;
    const auto row = static_cast<std::size_t>(width);
    std::vector<std::uint32_t> picture(area), opaque(area), translucent(area);
    // Art-like sources: opaque colours, and alphas over the whole range.
    for (std::size_t i = 0; i < area; ++i) {
        opaque[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        translucent[i] = static_cast<std::uint32_t>(i * 2246822519u);
    }
    for (int pass = 0; pass <= passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        overPicture(work.cleared, area, row, [&](std::size_t at, std::size_t count) {
            std::fill_n(picture.data() + at, count, 0xff87ceebu);
        });
        overPicture(work.copied, area, row, [&](std::size_t at, std::size_t count) {
            std::memcpy(picture.data() + at, opaque.data() + at, count * sizeof(std::uint32_t));
        });
        overPicture(work.blended, area, row, [&](std::size_t at, std::size_t count) {
            blend(translucent.data() + at, picture.data() + at, count);
        });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (pass > 0) times.push_back(seconds);  // the first pass warms the caches
    }
    // Keep the picture observable so the loops cannot be left out.
    volatile std::uint32_t sink = picture[area / 2];
    (void)sink;
    return times;
}

}  // namespace spud
