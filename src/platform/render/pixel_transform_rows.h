// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>

#include "platform/render/pixel_transform.h"

// The row samplers drawTransformed() is built from, for the renderer and its tests only.
namespace spud::transform_rows {

constexpr int kFractionBits = 16;

// 255 * 65536 / a: turns premultiplied colour back into straight colour with a multiply.
struct Reciprocals {
    std::uint32_t of[256];
    constexpr Reciprocals() : of() {
        for (std::uint32_t a = 1; a < 256; ++a) of[a] = (255u * 65536u + a / 2) / a;
    }
};
inline constexpr Reciprocals kReciprocals;

// Whether the rows below have vector instructions to use on this machine (AVX2 on x86-64).
bool hasVectorRows();

// Where a row's samples fall in the source: (u, v), (u + du, v + dv), ... in 16.16 fixed point.
struct RowSteps {
    std::int32_t u, v, du, dv;
};

// Smooth samples of up to `count` pixels of a row, (u, v) moved half a texel (texel centres on
// whole numbers), tinted, eight at a time with vector instructions: the pixels the
// one-at-a-time sampler makes, to the bit. Returns how many it drew from the start (0 without
// vector instructions); the rest is the caller's. Every coordinate of the row and every
// texel's index in the source must fit in 32 bits.
int smoothRow(const PixelsIn& source, PixelTint tint, RowSteps at, std::uint32_t* out, int count);

// The nearest texels likewise, (u, v) moved so that its whole part names the texel.
int nearestRow(const PixelsIn& source, PixelTint tint, RowSteps at, std::uint32_t* out, int count);

// drawTransformed() with every sample taken one at a time: the reference the vector rows are
// held to.
void drawTransformedOneByOne(const PixelsIn& source, const PixelsOut& out, const SourceMap& map,
                             PixelTint tint, Filter filter = Filter::Smooth, int firstRow = 0);

}  // namespace spud::transform_rows
