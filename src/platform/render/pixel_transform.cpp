// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/pixel_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/pixel_mix.h"
#include "platform/render/pixel_transform_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spud {

namespace {

using transform_rows::kFractionBits;
using transform_rows::kReciprocals;
constexpr double kOne = 1 << kFractionBits;

// value * tint / 255, rounded.
std::uint32_t times(std::uint32_t value, std::uint32_t tint) {
    return (value * tint + 127u) / 255u;
}

// The range of x (as [first, last)) in a row where `at + x * per` stays inside (low, high),
// narrowed from [first, last); empty when it never does.
void narrow(double at, double per, double low, double high, int& first, int& last) {
    if (per == 0.0) {
        if (!(at > low && at < high)) last = first;
        return;
    }
    double a = (low - at) / per, b = (high - at) / per;
    if (a > b) std::swap(a, b);
    // Whole pixels strictly inside, one either side to spare for rounding (those sample
    // transparent texels and come out transparent anyway).
    const double from = std::floor(a) - 1.0, to = std::ceil(b) + 1.0;
    if (from > first) first = static_cast<int>(std::min<double>(from, last));
    if (to < last) last = static_cast<int>(std::max<double>(to, first));
}

class Sampler {
  public:
    Sampler(const PixelsIn& source, PixelTint tint)
        : source_(source),
          tint_(tint),
          tinted_(tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255),
          fadedOnly_(tint.r == 255 && tint.g == 255 && tint.b == 255) {}

    // The source at (u, v) in 16.16 fixed point, already moved half a texel so that texel
    // centres fall on whole numbers.
    std::uint32_t at(std::int64_t u, std::int64_t v) const {
        const std::int64_t x0 = u >> kFractionBits, y0 = v >> kFractionBits;
        const auto fx = static_cast<std::uint32_t>((u >> (kFractionBits - 8)) & 0xff);
        const auto fy = static_cast<std::uint32_t>((v >> (kFractionBits - 8)) & 0xff);
        std::uint32_t t00, t10, t01, t11;
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < source_.width && y0 + 1 < source_.height) {
            const std::uint32_t* row = source_.pixels + y0 * source_.stride + x0;
            t00 = row[0];
            t10 = row[1];
            t01 = row[source_.stride];
            t11 = row[source_.stride + 1];
        } else {
            t00 = texel(x0, y0);
            t10 = texel(x0 + 1, y0);
            t01 = texel(x0, y0 + 1);
            t11 = texel(x0 + 1, y0 + 1);
        }
        if (((t00 | t10 | t01 | t11) >> 24) == 0) return 0;
        // Inside a flat fill (most of cartoon art) the four texels agree: that is the mix.
        if (t00 == t10 && t00 == t01 && t00 == t11) return tinted_ ? tinted(t00) : t00;
        // Colour weighted by alpha, so transparent texels lend no colour (solid ones are
        // their own premultiplied colour).
        const std::uint32_t p = mixFour(t00, t10, t01, t11, fx, fy);
        std::uint32_t a = p >> 24;
        if (a == 0) return 0;
        std::uint32_t r = (p >> 16) & 0xffu, g = (p >> 8) & 0xffu, b = p & 0xffu;
        if (a != 255) {
            const std::uint32_t per = kReciprocals.of[a];
            r = std::min(255u, (r * per + 32768u) >> 16);
            g = std::min(255u, (g * per + 32768u) >> 16);
            b = std::min(255u, (b * per + 32768u) >> 16);
        }
        const std::uint32_t straight = a << 24 | r << 16 | g << 8 | b;
        return tinted_ ? tinted(straight) : straight;
    }

    // `count` pixels of a row from the texels nearest to (u, v), (u + du, v + dv), ..., as
    // at() takes them, tinted.
    void nearestRow(std::uint32_t* out, int count, std::int64_t u, std::int64_t v, std::int64_t du,
                    std::int64_t dv) const {
        constexpr std::int64_t kHalf = std::int64_t{1} << (kFractionBits - 1);
        u += kHalf;
        v += kHalf;
        // Negative coordinates turn into huge unsigned ones: one comparison per axis.
        const auto width = static_cast<std::uint64_t>(source_.width);
        const auto height = static_cast<std::uint64_t>(source_.height);
        for (int i = 0; i < count; ++i, u += du, v += dv) {
            const auto x = static_cast<std::uint64_t>(u >> kFractionBits);
            const auto y = static_cast<std::uint64_t>(v >> kFractionBits);
            out[i] = x < width && y < height ? source_.pixels[y * source_.stride + x] : 0u;
        }
        if (tinted_) tintRow(out, count);
    }

  private:
    // tinted() over a row, four pixels at a time where SSE2 is at hand (a particle burst
    // tints a few hundred thousand pixels a frame).
    void tintRow(std::uint32_t* row, int count) const {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i tint = _mm_set_epi16(
            static_cast<short>(tint_.a), static_cast<short>(tint_.r), static_cast<short>(tint_.g),
            static_cast<short>(tint_.b), static_cast<short>(tint_.a), static_cast<short>(tint_.r),
            static_cast<short>(tint_.g), static_cast<short>(tint_.b));
        const __m128i half = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
        // (v * t + 127) / 255 in each channel: x / 255 is (x + 1 + (x >> 8)) >> 8 for every x
        // up to 65534, and x is at most 255 * 255 + 127.
        auto times = [&](__m128i v) {
            const __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, tint), half);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i t = _mm_packus_epi16(times(_mm_unpacklo_epi8(p, zero)),
                                               times(_mm_unpackhi_epi8(p, zero)));
            // A pixel whose alpha comes out 0 is 0 all through.
            const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(t, alpha), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_andnot_si128(clear, t));
        }
#endif
        for (; i < count; ++i) row[i] = tinted(row[i]);
    }

    // A straight-alpha pixel times the tint, channel by channel.
    std::uint32_t tinted(std::uint32_t p) const {
        const std::uint32_t a = times(p >> 24, tint_.a);
        if (a == 0) return 0;
        // Faded only (the usual case): the alpha alone changes.
        if (fadedOnly_) return a << 24 | (p & 0x00ffffffu);
        return a << 24 | times((p >> 16) & 0xffu, tint_.r) << 16 |
               times((p >> 8) & 0xffu, tint_.g) << 8 | times(p & 0xffu, tint_.b);
    }

    std::uint32_t texel(std::int64_t x, std::int64_t y) const {
        if (x < 0 || y < 0 || x >= source_.width || y >= source_.height) return 0;
        return source_.pixels[y * source_.stride + x];
    }

    const PixelsIn& source_;
    PixelTint tint_;
    bool tinted_;
    bool fadedOnly_;
};

std::int64_t fixedByLibrary(double value) {
    return static_cast<std::int64_t>(std::llround(value * kOne));
}

// fixedByLibrary() inline for the magnitudes rows take: halves round away from zero.
std::int64_t fixed(double value) {
    const double scaled = value * kOne;
    if (!(std::abs(scaled) < 0x1p52)) return static_cast<std::int64_t>(std::llround(scaled));
    // Below 2^52 the whole part and what is left are both exact.
    const auto whole = static_cast<std::int64_t>(scaled);
    const double rest = scaled - static_cast<double>(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

constexpr std::int64_t kInt32Low = INT32_MIN, kInt32High = INT32_MAX;

bool fitsInt32(std::int64_t value) {
    return value >= kInt32Low && value <= kInt32High;
}

// Whether the vector rows can index every texel of the source in 32 bits.
bool vectorIndexes(const PixelsIn& source) {
    return source.stride >= source.width &&
           static_cast<std::int64_t>(source.stride) * (source.height + 1) <= kInt32High;
}

// Whether a row of `count` samples from (u, v) stepping (du, dv) keeps every coordinate in 32
// bits, as the vector rows take them.
bool fitsInt32(std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv, int count) {
    return fitsInt32(u) && fitsInt32(v) && fitsInt32(du) && fitsInt32(dv) &&
           fitsInt32(u + (count - 1) * du) && fitsInt32(v + (count - 1) * dv);
}

transform_rows::RowSteps steps(std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv) {
    return {static_cast<std::int32_t>(u), static_cast<std::int32_t>(v),
            static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv)};
}

// `count` smooth samples of a row from (u, v) stepping (du, dv): eight at a time where asked
// and the machine and the row's coordinates allow, the rest one at a time.
void smoothRow(const Sampler& sampler, const PixelsIn& source, PixelTint tint, bool vector,
               std::uint32_t* row, int count, std::int64_t u, std::int64_t v, std::int64_t du,
               std::int64_t dv) {
    int done = 0;
    if (vector && fitsInt32(u, v, du, dv, count))
        done = transform_rows::smoothRow(source, tint, steps(u, v, du, dv), row, count);
    u += done * du;
    v += done * dv;
    for (int x = done; x < count; ++x, u += du, v += dv) row[x] = sampler.at(u, v);
}

// The same with the nearest texels.
void nearestRow(const Sampler& sampler, const PixelsIn& source, PixelTint tint, bool vector,
                std::uint32_t* row, int count, std::int64_t u, std::int64_t v, std::int64_t du,
                std::int64_t dv) {
    int done = 0;
    constexpr std::int64_t kHalf = std::int64_t{1} << (kFractionBits - 1);
    if (vector && fitsInt32(u + kHalf, v + kHalf, du, dv, count))
        done = transform_rows::nearestRow(source, tint, steps(u + kHalf, v + kHalf, du, dv), row,
                                          count);
    sampler.nearestRow(row + done, count - done, u + done * du, v + done * dv, du, dv);
}

void draw(const PixelsIn& source, const PixelsOut& out, const SourceMap& map, PixelTint tint,
          Filter filter, int firstRow, bool fast, int fromColumn = 0, int toColumn = 1 << 30) {
    if (!out.pixels || out.width <= 0 || out.height <= 0) return;
    // The columns written; the row's samples are worked out for the whole row all the same.
    const int from = std::max(fromColumn, 0), to = std::min(toColumn, out.width);
    if (from >= to) return;
    const bool usable = source.pixels && source.width > 0 && source.height > 0 &&
                        std::isfinite(map.u0) && std::isfinite(map.v0) &&
                        std::isfinite(map.uPerX) && std::isfinite(map.uPerY) &&
                        std::isfinite(map.vPerX) && std::isfinite(map.vPerY);
    const Sampler sampler(source, tint);
    const bool vector = fast && transform_rows::hasVectorRows() && vectorIndexes(source);
    // Samples land this far at most from the source; beyond, fixed point would overflow.
    constexpr double kFarthest = 1 << 30;
    const auto toFixed = [fast](double value) {
        return fast ? fixed(value) : fixedByLibrary(value);
    };
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = out.pixels + static_cast<std::ptrdiff_t>(y) * out.stride;
        // The source coordinates at this row's first pixel centre, texel centres on whole
        // numbers.
        const double at = static_cast<double>(firstRow) + y;
        const double u = map.u0 + 0.5 * map.uPerX + (at + 0.5) * map.uPerY - 0.5;
        const double v = map.v0 + 0.5 * map.vPerX + (at + 0.5) * map.vPerY - 0.5;
        int first = 0, last = usable ? out.width : 0;
        narrow(u, map.uPerX, -1.0, source.width, first, last);
        narrow(v, map.vPerX, -1.0, source.height, first, last);
        if (std::abs(u) + std::abs(map.uPerX) * out.width > kFarthest ||
            std::abs(v) + std::abs(map.vPerX) * out.width > kFarthest)
            last = first;
        std::fill(row + from, row + std::clamp(first, from, to), 0u);
        if (const int start = std::max(first, from), end = std::min(last, to); start < end) {
            const std::int64_t du = toFixed(map.uPerX), dv = toFixed(map.vPerX);
            // The samples from the row's first pixel on, stepped to `start` in whole steps as
            // the row itself steps.
            const std::int64_t fu = toFixed(u + first * map.uPerX) + (start - first) * du;
            const std::int64_t fv = toFixed(v + first * map.vPerX) + (start - first) * dv;
            if (filter == Filter::Nearest)
                nearestRow(sampler, source, tint, vector, row + start, end - start, fu, fv, du, dv);
            else
                smoothRow(sampler, source, tint, vector, row + start, end - start, fu, fv, du, dv);
        }
        std::fill(row + std::clamp(std::max(first, last), from, to), row + to, 0u);
    }
}

}  // namespace

void drawTransformed(const PixelsIn& source, const PixelsOut& out, const SourceMap& map,
                     PixelTint tint, Filter filter, int firstRow, int fromColumn, int toColumn) {
    draw(source, out, map, tint, filter, firstRow, true, fromColumn, toColumn);
}

void transform_rows::drawTransformedOneByOne(const PixelsIn& source, const PixelsOut& out,
                                             const SourceMap& map, PixelTint tint, Filter filter,
                                             int firstRow) {
    draw(source, out, map, tint, filter, firstRow, false);
}

}  // namespace spud
