// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spud {

// The bilinear mix a smooth sample takes of the four texels around it (straight-alpha ARGB):
// each premultiplied by its alpha (rounded), then mixed across (t10 and t11 weighing fx / 256)
// and down (the lower pair weighing fy / 256), each mix cut toward zero. The result is
// premultiplied. Defined here, inline, for the sampler's inner loop.

namespace pixel_mix_detail {
constexpr std::uint32_t kLow = 0x00ff00ffu;  // red and blue lanes (alpha and green once shifted)

// The colour channels times alpha / 255, two lanes at a time.
inline std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255u) return p;
    std::uint32_t rb = (p & kLow) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
    std::uint32_t g = (p & 0xff00u) * a + 0x8000u;
    g = ((g + ((g >> 8) & 0xff00u)) >> 8) & 0xff00u;
    return a << 24 | rb | g;
}

// p and q mixed, q weighing f / 256, all four channels (two lanes at a time).
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t keep = 256u - f;
    const std::uint32_t rb = (((p & kLow) * keep + (q & kLow) * f) >> 8) & kLow;
    const std::uint32_t ag = (((p >> 8) & kLow) * keep + ((q >> 8) & kLow) * f) & ~kLow;
    return ag | rb;
}
}  // namespace pixel_mix_detail

// In plain integer code, two channels at a time in 32-bit words.
inline std::uint32_t mixFourPortable(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01,
                                     std::uint32_t t11, std::uint32_t fx, std::uint32_t fy) {
    using namespace pixel_mix_detail;
    return mix(mix(premultiplied(t00), premultiplied(t10), fx),
               mix(premultiplied(t01), premultiplied(t11), fx), fy);
}

#if defined(__SSE2__)
// The same sums, to the bit, with SSE2 in 16-bit lanes: the left column's two texels in one
// register and the right column's in another, so one mix across gives both rows. No lane
// overflows: c * a + 128 and c * (256 - f) + c' * f stay below 65536.
inline std::uint32_t mixFour(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01,
                             std::uint32_t t11, std::uint32_t fx, std::uint32_t fy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i half = _mm_set1_epi16(128);
    auto premultipliedPair = [&](std::uint32_t upper, std::uint32_t lower) {
        const __m128i texels =
            _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(upper)),
                                                 _mm_cvtsi32_si128(static_cast<int>(lower))),
                              zero);
        const __m128i alpha = _mm_shufflehi_epi16(
            _mm_shufflelo_epi16(texels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // c * a / 255, rounded: x = c * a + 128, then (x + (x >> 8)) >> 8; alpha stays.
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(texels, alpha), half);
        const __m128i scaled = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, scaled),
                            _mm_and_si128(alphaLanes, texels));
    };
    auto mixed = [](__m128i a, __m128i b, std::uint32_t f) {
        const __m128i keep = _mm_set1_epi16(static_cast<short>(256u - f));
        const __m128i take = _mm_set1_epi16(static_cast<short>(f));
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, take)), 8);
    };
    const __m128i rows = mixed(premultipliedPair(t00, t01), premultipliedPair(t10, t11), fx);
    const __m128i down = mixed(rows, _mm_unpackhi_epi64(rows, rows), fy);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(down, down)));
}
#else
inline std::uint32_t mixFour(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01,
                             std::uint32_t t11, std::uint32_t fx, std::uint32_t fy) {
    return mixFourPortable(t00, t10, t01, t11, fx, fy);
}
#endif

}  // namespace spud
