// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/pixel_blend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor has AVX2.
#include "platform/render/avx2.h"

namespace spud {

namespace {

std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
        const std::uint32_t weight = shift == 24 ? 255u : a;  // the top byte takes 255
        result |= (((sc * weight) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
    }
    return result;
}

#if defined(__SSE2__)
// Four pixels: the same sums, in 16-bit lanes, two pixels to a register.
void blendRow(const std::uint32_t* s, std::uint32_t* d, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i topLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaBits);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        // Each pixel's alpha in all four of its lanes.
        __m128i a = _mm_srli_epi32(src, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLow = _mm_unpacklo_epi32(a, a), aHigh = _mm_unpackhi_epi32(a, a);
        const __m128i weightLow =
            _mm_or_si128(_mm_andnot_si128(topLane, aLow), _mm_and_si128(topLane, full));
        const __m128i weightHigh =
            _mm_or_si128(_mm_andnot_si128(topLane, aHigh), _mm_and_si128(topLane, full));
        const __m128i restLow = _mm_xor_si128(aLow, full), restHigh = _mm_xor_si128(aHigh, full);
        auto mix = [&](__m128i sp, __m128i dp, __m128i weight, __m128i rest) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, weight), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(dp, rest), 8));
        };
        __m128i out = _mm_packus_epi16(
            mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), weightLow, restLow),
            mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), weightHigh, restHigh));
        out = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
    for (; x < width; ++x) d[x] = blendOne(s[x], d[x]);
}
#else
void blendRow(const std::uint32_t* s, std::uint32_t* d, int width) {
    for (int x = 0; x < width; ++x) d[x] = blendOne(s[x], d[x]);
}
#endif

#if defined(SPUD_AVX2)
SPUD_AVX2_PART __m256i mixAvx2(__m256i sp, __m256i dp, __m256i weight, __m256i rest) {
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sp, weight), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(dp, rest), 8));
}

// The same sums as blendRow's, eight pixels to a register (each 128-bit half as blendRow's
// register), the pixels left over to blendRow.
SPUD_AVX2_CODE void blendRowAvx2(const std::uint32_t* s, std::uint32_t* d, int width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i topLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i alpha = _mm256_and_si256(src, alphaBits);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaBits);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), src);
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        __m256i a = _mm256_srli_epi32(src, 24);
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLow = _mm256_unpacklo_epi32(a, a), aHigh = _mm256_unpackhi_epi32(a, a);
        const __m256i weightLow =
            _mm256_or_si256(_mm256_andnot_si256(topLane, aLow), _mm256_and_si256(topLane, full));
        const __m256i weightHigh =
            _mm256_or_si256(_mm256_andnot_si256(topLane, aHigh), _mm256_and_si256(topLane, full));
        const __m256i restLow = _mm256_xor_si256(aLow, full);
        const __m256i restHigh = _mm256_xor_si256(aHigh, full);
        __m256i result =
            _mm256_packus_epi16(mixAvx2(_mm256_unpacklo_epi8(src, zero),
                                        _mm256_unpacklo_epi8(dst, zero), weightLow, restLow),
                                mixAvx2(_mm256_unpackhi_epi8(src, zero),
                                        _mm256_unpackhi_epi8(dst, zero), weightHigh, restHigh));
        result =
            _mm256_or_si256(_mm256_and_si256(opaque, src), _mm256_andnot_si256(opaque, result));
        result = _mm256_or_si256(_mm256_and_si256(clear, dst), _mm256_andnot_si256(clear, result));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), result);
    }
    blendRow(s + x, d + x, width - x);
}
#endif

using RowBlend = void (*)(const std::uint32_t*, std::uint32_t*, int);

RowBlend fastestRowBlend() {
#if defined(SPUD_AVX2)
    if (hasAvx2()) return blendRowAvx2;
#endif
    return blendRow;
}

}  // namespace

void blendOver(const PixelsIn& source, const PixelsOut& out) {
    if (!source.pixels || !out.pixels) return;
    static const RowBlend row = fastestRowBlend();
    const int width = std::min(source.width, out.width);
    const int height = std::min(source.height, out.height);
    for (int y = 0; y < height; ++y)
        row(source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride,
            out.pixels + static_cast<std::ptrdiff_t>(y) * out.stride, width);
}

}  // namespace spud
