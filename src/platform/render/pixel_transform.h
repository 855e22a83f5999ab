// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>

namespace spud {

// 32-bit pixels, alpha in the top byte then red, green and blue, colour not premultiplied
// (the layout the art is rasterised in).
struct PixelsIn {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // pixels from one row to the next
};
struct PixelsOut {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;
};

// Where each output pixel's centre (x + 0.5, y + 0.5) samples the source, in source pixels
// (0 at the source's left and top edges): u = u0 + x * uPerX + y * uPerY, likewise v.
struct SourceMap {
    double u0 = 0.0, uPerX = 1.0, uPerY = 0.0;
    double v0 = 0.0, vPerX = 0.0, vPerY = 1.0;
};

// A colour every sampled pixel is multiplied by, channel by channel (255 leaves it as it is).
struct PixelTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Smooth: bilinear filtering on premultiplied colour (edges fade without dark fringes).
// Nearest: the nearest texel, about three times cheaper, for small short-lived pieces.
enum class Filter { Smooth, Nearest };

// Fills every pixel of `out` with the source as `map` samples it, fully transparent beyond the
// source's edges, then tinted. This is how turned, mirrored, sheared and tinted pieces (a
// spinning button, a particle) are drawn each frame without a general triangle filler.
// `out` may hold a band of the mapped picture: its first row is the picture's row `firstRow`
// (the pixels are those the whole picture has there). Only its columns from `fromColumn` up to
// `toColumn` are written, when asked (a piece redrawn within a changed rectangle), each pixel as
// the whole row has it; the others are left as they are.
void drawTransformed(const PixelsIn& source, const PixelsOut& out, const SourceMap& map,
                     PixelTint tint, Filter filter = Filter::Smooth, int firstRow = 0,
                     int fromColumn = 0, int toColumn = 1 << 30);

}  // namespace spud
