// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/pixel_stretch.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/pixel_blend.h"

namespace spud {

namespace {

// SDL's filter weighs neighbours in 1/128ths, positions in 16.16 fixed point.
constexpr int kPrecision = 7;
constexpr std::uint32_t kOne = 1u << kPrecision;

int fraction(int fixed) {
    return static_cast<int>((static_cast<std::uint32_t>(fixed) >> (16 - kPrecision)) & (kOne - 1u));
}

// A pixel's four channels in 16-bit lanes.
std::uint64_t spread(std::uint32_t p) {
    std::uint64_t x = p;
    x = (x | x << 16) & 0x0000ffff0000ffffull;
    return (x | x << 8) & 0x00ff00ff00ff00ffull;
}

// Two source rows mixed, a column: (a * (128 - f) + b * f) in each channel, kept whole (at
// most 128 * 255, below 2^15, so no lane reaches the next), as SDL's filter keeps it.
std::uint64_t mixDown(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return spread(a) * (kOne - f) + spread(b) * f;
}

// Two mixed columns mixed across, and the sum brought back to 8 bits a channel.
std::uint32_t mixAcross(std::uint64_t a, std::uint64_t b, std::uint32_t f) {
    constexpr std::uint64_t kEven = 0x0000ffff0000ffffull;
    const std::uint64_t keep = kOne - f;
    // Channels 0 and 2, then 1 and 3, in 32-bit lanes: at most 128 * 128 * 255 each.
    const std::uint64_t even =
        (((a & kEven) * keep + (b & kEven) * f) >> (2 * kPrecision)) & 0x000000ff000000ffull;
    const std::uint64_t odd =
        ((((a >> 16) & kEven) * keep + ((b >> 16) & kEven) * f) >> (2 * kPrecision)) &
        0x000000ff000000ffull;
    return static_cast<std::uint32_t>((even & 0xff) | (even >> 32) << 16 | (odd & 0xff) << 8 |
                                      (odd >> 32) << 24);
}

// Two source rows mixed down, `count` columns of them.
void mixRowsDown(const std::uint32_t* upper, const std::uint32_t* lower, int count, std::uint32_t f,
                 std::uint64_t* out) {
    int c = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(kOne - f));
    const __m128i take = _mm_set1_epi16(static_cast<short>(f));
    for (; c + 4 <= count; c += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + c));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + c));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), take));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), take));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c + 2), high);
    }
#endif
    for (; c < count; ++c) out[c] = mixDown(upper[c], lower[c], f);
}

// `count` pixels of a row mixed across from `mix`: pixel i from columns at[i] and at[i] + 1,
// weighed by weights[i] (the second's share in the top half, the first's in the bottom).
void mixRowAcross(const std::uint64_t* mix, const int* at, const std::uint32_t* weights, int count,
                  std::uint32_t* out) {
    int i = 0;
#if defined(__SSE2__)
    auto sums = [&](int k) {
        const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mix + at[k]));
        const __m128i pairs = _mm_unpacklo_epi16(both, _mm_unpackhi_epi64(both, both));
        const __m128i weight = _mm_set1_epi32(static_cast<int>(weights[k]));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, weight), 2 * kPrecision);
    };
    // Four at a time, their sums packed together.
    for (; i + 4 <= count; i += 4) {
        const __m128i a = sums(i), b = sums(i + 1), c = sums(i + 2), d = sums(i + 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
    }
#endif
    for (; i < count; ++i) out[i] = mixAcross(mix[at[i]], mix[at[i] + 1], weights[i] >> 16);
}

// Where a stretch of `from` pixels to `to` starts and steps, in source pixels, and how many
// target pixels at each end fall beyond the first or last source pixel's centre: as SDL
// works them out.
struct Axis {
    int start = 0, step = 0;
    int before = 0, after = 0;
    Axis(int from, int to) {
        step =
            static_cast<int>((static_cast<std::uint32_t>(from) << 16) / static_cast<unsigned>(to));
        const std::int64_t half = 1 << 15;
        start =
            static_cast<int>(static_cast<std::int64_t>(step) * (half >> 16) +
                             ((static_cast<std::int64_t>(step) * (half & 0xffff) + 0x8000) >> 16)) -
            static_cast<int>(half);
        int at = start;
        for (int i = 0; i < to; ++i, at += step) {
            if (at < 0)
                ++before;
            else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > from - 2)
                ++after;
        }
    }
};

}  // namespace

void LinearStretch::blendOver(const PixelsIn& source, int width, int height, int left, int top,
                              const PixelsOut& out) {
    if (!source.pixels || source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0 ||
        out.width <= 0 || out.height <= 0 || left < 0 || top < 0 || left + out.width > width ||
        top + out.height > height)
        return;
    const Axis across(source.width, width), down(source.height, height);
    // The source columns the part reads, first to last.
    auto column = [&](int x) {  // the left source column target column x mixes from
        if (x < across.before) return 0;
        if (x >= width - across.after) return std::max(0, source.width - 2);
        return static_cast<int>(static_cast<std::uint32_t>(across.start + x * across.step) >> 16);
    };
    const int firstColumn = column(left);
    const int lastColumn = std::min(source.width - 1, column(left + out.width - 1) + 1);
    columns_.resize(static_cast<std::size_t>(lastColumn - firstColumn + 1));
    // Which columns each target column mixes, and how, are the same in every row.
    const int middleFrom = std::clamp(across.before, left, left + out.width);
    const int middleTo = std::clamp(width - across.after, middleFrom, left + out.width);
    at_.resize(static_cast<std::size_t>(middleTo - middleFrom));
    weights_.resize(at_.size());
    for (int x = middleFrom, fixed = across.start + middleFrom * across.step; x < middleTo;
         ++x, fixed += across.step) {
        const auto f = static_cast<std::uint32_t>(fraction(fixed));
        at_[static_cast<std::size_t>(x - middleFrom)] =
            static_cast<int>(static_cast<std::uint32_t>(fixed) >> 16) - firstColumn;
        weights_[static_cast<std::size_t>(x - middleFrom)] = f << 16 | (kOne - f);
    }
    // Room for the last four columns' wide store.
    columns_.resize(columns_.size() + 4);
    row_.resize(static_cast<std::size_t>(out.width));
    for (int y = top; y < top + out.height; ++y) {
        // The two source rows this row mixes, and how much of the lower one.
        const bool inside = !(y < down.before || y > height - 1 - down.after);
        const int fixedY = down.start + y * down.step;
        const int row = inside ? static_cast<int>(static_cast<std::uint32_t>(fixedY) >> 16)
                               : (y < down.before ? 0 : source.height - 1);
        const auto f = static_cast<std::uint32_t>(inside ? fraction(fixedY) : 0);
        const std::uint32_t* upper =
            source.pixels + static_cast<std::ptrdiff_t>(row) * source.stride;
        const std::uint32_t* lower = inside ? upper + source.stride : upper;
        mixRowsDown(upper + firstColumn, lower + firstColumn, lastColumn - firstColumn + 1, f,
                    columns_.data());
        // Then across, from the mixed columns: the ends take the first or last column as it
        // is, the rest mix two neighbours.
        const std::uint64_t* mix = columns_.data() - firstColumn;
        const int end = left + out.width;
        std::uint32_t* pixel = row_.data();
        for (int x = left; x < middleFrom; ++x) *pixel++ = mixAcross(mix[0], mix[0], 0);
        mixRowAcross(columns_.data(), at_.data(), weights_.data(), middleTo - middleFrom, pixel);
        pixel += middleTo - middleFrom;
        const std::uint64_t last = mix[source.width - 1];
        for (int x = middleTo; x < end; ++x) *pixel++ = mixAcross(last, last, 0);
        spud::blendOver({row_.data(), out.width, 1, out.width},
                        {out.pixels + static_cast<std::ptrdiff_t>(y - top) * out.stride, out.width,
                         1, out.stride});
    }
}

}  // namespace spud
