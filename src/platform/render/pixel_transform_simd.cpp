// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/pixel_transform_rows.h"

// Without AVX2 (the web build, an older processor) the one-at-a-time sampler draws every row.
#include "platform/render/avx2.h"

namespace spud::transform_rows {

#if defined(SPUD_AVX2)

namespace {

// In the helpers below, pixels are spread to 16-bit lanes, four to a pixel (blue, green, red,
// alpha), two pixels to each 128-bit half, as unpacking eight pixels' bytes leaves them; the
// sums are those of mixFourPortable(), lane by lane.

// Colour times alpha / 255, rounded; alpha stays.
SPUD_AVX2_PART __m256i premultiplied(__m256i c) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)),
                                                 _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(c, alpha), _mm256_set1_epi16(128));
    const __m256i scaled = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    return _mm256_blend_epi16(scaled, c, 0x88);
}

// p and q mixed, q weighing f / 256, cut toward zero.
SPUD_AVX2_PART __m256i mixed(__m256i p, __m256i q, __m256i f) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(p, keep), _mm256_mullo_epi16(q, f)), 8);
}

// Four texels' bilinear mix, premultiplied, for the pixels whose weights fx and fy hold (each
// pixel's weight twice in its 32 bits, as unpacking the pixels' weights leaves them).
SPUD_AVX2_PART __m256i mixFourSpread(__m256i t00, __m256i t10, __m256i t01, __m256i t11, __m256i fx,
                                     __m256i fy) {
    const __m256i top = mixed(premultiplied(t00), premultiplied(t10), fx);
    const __m256i bottom = mixed(premultiplied(t01), premultiplied(t11), fx);
    return mixed(top, bottom, fy);
}

// Premultiplied colour back to straight: (c * per + 32768) >> 16 at most 255, per being the
// pixel's reciprocal (low and high 16 bits twice in each pixel's 64 bits), alpha kept. With
// per = high * 65536 + low that is c * high + (c * low + 32768) >> 16, and the second term is
// the high half of c * low plus the top bit of its low half.
SPUD_AVX2_PART __m256i straightened(__m256i p, __m256i per) {
    const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0xffff000000000000ull));
    const __m256i low = _mm256_andnot_si256(
        alphaLanes, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(per, _MM_SHUFFLE(0, 0, 0, 0)),
                                           _MM_SHUFFLE(0, 0, 0, 0)));
    // Alpha times 1, plus nothing.
    const __m256i high = _mm256_blend_epi16(
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(per, _MM_SHUFFLE(1, 1, 1, 1)),
                               _MM_SHUFFLE(1, 1, 1, 1)),
        _mm256_set1_epi16(1), 0x88);
    const __m256i sum =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, high), _mm256_mulhi_epu16(p, low)),
                         _mm256_srli_epi16(_mm256_mullo_epi16(p, low), 15));
    return _mm256_min_epu16(sum, _mm256_set1_epi16(255));
}

// Eight mixed samples from their four texels, as straight-alpha pixels.
SPUD_AVX2_PART __m256i mixedSamples(__m256i t00, __m256i t10, __m256i t01, __m256i t11, __m256i fx,
                                    __m256i fy) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fx2 = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
    const __m256i fy2 = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
    const __m256i low =
        mixFourSpread(_mm256_unpacklo_epi8(t00, zero), _mm256_unpacklo_epi8(t10, zero),
                      _mm256_unpacklo_epi8(t01, zero), _mm256_unpacklo_epi8(t11, zero),
                      _mm256_unpacklo_epi32(fx2, fx2), _mm256_unpacklo_epi32(fy2, fy2));
    const __m256i high =
        mixFourSpread(_mm256_unpackhi_epi8(t00, zero), _mm256_unpackhi_epi8(t10, zero),
                      _mm256_unpackhi_epi8(t01, zero), _mm256_unpackhi_epi8(t11, zero),
                      _mm256_unpackhi_epi32(fx2, fx2), _mm256_unpackhi_epi32(fy2, fy2));
    const __m256i alpha = _mm256_srli_epi32(_mm256_packus_epi16(low, high), 24);
    const __m256i per =
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(kReciprocals.of), alpha, 4);
    return _mm256_packus_epi16(straightened(low, _mm256_unpacklo_epi32(per, per)),
                               straightened(high, _mm256_unpackhi_epi32(per, per)));
}

// The texel pairs at `row + index[i]` for eight pixels, each pair read in one load, split into
// the left texels and the right ones.
SPUD_AVX2_PART void pairsApart(const std::uint32_t* row, const std::int32_t* index, __m256i& left,
                               __m256i& right) {
    auto two = [row, index](int a, int b) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + index[a]));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(row + index[b])));
    };
    // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, so that taking the even and the odd words of each
    // half of both leaves the pixels in order.
    const __m256 p = _mm256_castsi256_ps(_mm256_set_m128i(two(4, 5), two(0, 1)));
    const __m256 q = _mm256_castsi256_ps(_mm256_set_m128i(two(6, 7), two(2, 3)));
    left = _mm256_castps_si256(_mm256_shuffle_ps(p, q, _MM_SHUFFLE(2, 0, 2, 0)));
    right = _mm256_castps_si256(_mm256_shuffle_ps(p, q, _MM_SHUFFLE(3, 1, 3, 1)));
}

// Eight pixels' coordinates along a row, and the step to the next eight.
struct Walk {
    __m256i u, v, uStep, vStep;
};

SPUD_AVX2_PART Walk walkAlong(RowSteps at) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(at.du), dv = _mm256_set1_epi32(at.dv);
    return {_mm256_add_epi32(_mm256_set1_epi32(at.u), _mm256_mullo_epi32(lanes, du)),
            _mm256_add_epi32(_mm256_set1_epi32(at.v), _mm256_mullo_epi32(lanes, dv)),
            _mm256_slli_epi32(du, 3), _mm256_slli_epi32(dv, 3)};
}

SPUD_AVX2_PART void stepOn(Walk& walk) {
    walk.u = _mm256_add_epi32(walk.u, walk.uStep);
    walk.v = _mm256_add_epi32(walk.v, walk.vStep);
}

// Whether each of the eight coordinates lies in [0, size).
SPUD_AVX2_PART __m256i within(__m256i at, __m256i size) {
    return _mm256_and_si256(_mm256_cmpgt_epi32(at, _mm256_set1_epi32(-1)),
                            _mm256_cmpgt_epi32(size, at));
}

// Straight-alpha pixels times a tint, (c * t + 127) / 255 in each channel (x / 255 being
// (x + 1 + (x >> 8)) >> 8 for every x this reaches), and a pixel whose alpha comes out 0 all 0.
struct Tint {
    __m256i channels;  // the tint's alpha, red, green and blue in 16-bit lanes, four times
    bool any;          // whether it changes anything
};

SPUD_AVX2_PART Tint tintOf(PixelTint tint) {
    const auto lane = [](std::uint8_t c) { return static_cast<short>(c); };
    return {_mm256_set_epi16(lane(tint.a), lane(tint.r), lane(tint.g), lane(tint.b), lane(tint.a),
                             lane(tint.r), lane(tint.g), lane(tint.b), lane(tint.a), lane(tint.r),
                             lane(tint.g), lane(tint.b), lane(tint.a), lane(tint.r), lane(tint.g),
                             lane(tint.b)),
            tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255};
}

SPUD_AVX2_PART __m256i timesTint(__m256i c, __m256i tint) {
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(c, tint), _mm256_set1_epi16(127));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

SPUD_AVX2_PART __m256i tinted(__m256i pixels, const Tint& tint) {
    if (!tint.any) return pixels;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i t =
        _mm256_packus_epi16(timesTint(_mm256_unpacklo_epi8(pixels, zero), tint.channels),
                            timesTint(_mm256_unpackhi_epi8(pixels, zero), tint.channels));
    const __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(t, 24), zero);
    return _mm256_andnot_si256(clear, t);
}

// What a row's eight-pixel steps need of the source.
struct Source {
    __m256i width, height, stride;
    const std::uint32_t* pixels;
    int stridePixels;
};

SPUD_AVX2_PART Source sourceOf(const PixelsIn& source) {
    return {_mm256_set1_epi32(source.width), _mm256_set1_epi32(source.height),
            _mm256_set1_epi32(source.stride), source.pixels, source.stride};
}

// Which of eight pixels from `done` lie before `count`.
SPUD_AVX2_PART __m256i before(int count, int done) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count - done),
                              _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight pixels into `out`, only those `wanted` when the row ends before them.
SPUD_AVX2_PART void put(std::uint32_t* out, __m256i pixels, bool all, __m256i wanted) {
    if (all)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), wanted, pixels);
}

// Eight smooth samples where `walk` is. Only texels inside the source are read, wherever the
// walk has got to (past a row's end, where nothing is kept, it may be anywhere).
SPUD_AVX2_PART __m256i smoothEight(const Source& source, const Walk& walk) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
    const __m256i byteMask = _mm256_set1_epi32(0xff);
    const __m256i x0 = _mm256_srai_epi32(walk.u, kFractionBits);
    const __m256i y0 = _mm256_srai_epi32(walk.v, kFractionBits);
    // Which of the four texels lie in the source; those that do not are transparent.
    const __m256i left = within(x0, source.width);
    const __m256i right = within(_mm256_add_epi32(x0, one), source.width);
    const __m256i top = within(y0, source.height);
    const __m256i bottom = within(_mm256_add_epi32(y0, one), source.height);
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y0, source.stride), x0);
    __m256i t00, t10, t01, t11;
    if (_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_and_si256(left, right), _mm256_and_si256(top, bottom))) == -1) {
        // All inside (most of a piece): each pixel's texel pairs side by side, read as one.
        alignas(32) std::int32_t indexes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(indexes), index);
        pairsApart(source.pixels, indexes, t00, t10);
        pairsApart(source.pixels + source.stridePixels, indexes, t01, t11);
    } else {
        const int* texels = reinterpret_cast<const int*>(source.pixels);
        const __m256i below = _mm256_add_epi32(index, source.stride);
        t00 = _mm256_mask_i32gather_epi32(zero, texels, index, _mm256_and_si256(left, top), 4);
        t10 = _mm256_mask_i32gather_epi32(zero, texels, _mm256_add_epi32(index, one),
                                          _mm256_and_si256(right, top), 4);
        t01 = _mm256_mask_i32gather_epi32(zero, texels, below, _mm256_and_si256(left, bottom), 4);
        t11 = _mm256_mask_i32gather_epi32(zero, texels, _mm256_add_epi32(below, one),
                                          _mm256_and_si256(right, bottom), 4);
    }
    // All four clear: nothing. All four alike (a flat fill): that texel. Else the mix.
    const __m256i clear = _mm256_cmpeq_epi32(
        _mm256_srli_epi32(_mm256_or_si256(_mm256_or_si256(t00, t10), _mm256_or_si256(t01, t11)),
                          24),
        zero);
    const __m256i alike = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpeq_epi32(t00, t10), _mm256_cmpeq_epi32(t00, t01)),
        _mm256_cmpeq_epi32(t00, t11));
    __m256i pixels = t00;
    if (_mm256_movemask_epi8(_mm256_or_si256(clear, alike)) != -1) {
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(walk.u, kFractionBits - 8), byteMask);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(walk.v, kFractionBits - 8), byteMask);
        pixels = _mm256_blendv_epi8(mixedSamples(t00, t10, t01, t11, fx, fy), t00, alike);
    }
    return _mm256_andnot_si256(clear, pixels);
}

// Eight nearest texels where `walk` is, likewise.
SPUD_AVX2_PART __m256i nearestEight(const Source& source, const Walk& walk) {
    const __m256i x = _mm256_srai_epi32(walk.u, kFractionBits);
    const __m256i y = _mm256_srai_epi32(walk.v, kFractionBits);
    const __m256i inside = _mm256_and_si256(within(x, source.width), within(y, source.height));
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y, source.stride), x);
    return _mm256_mask_i32gather_epi32(
        _mm256_setzero_si256(), reinterpret_cast<const int*>(source.pixels), index, inside, 4);
}

// A row of `count` pixels, eight samples at a time from `sample`, the last few under a mask.
template <__m256i (*sample)(const Source&, const Walk&)>
SPUD_AVX2_CODE int rowAvx2(const PixelsIn& in, PixelTint tint, RowSteps at, std::uint32_t* out,
                           int count) {
    const Source source = sourceOf(in);
    const Tint tints = tintOf(tint);
    const __m256i all = _mm256_set1_epi32(-1);
    Walk walk = walkAlong(at);
    for (int done = 0; done < count; done += 8, stepOn(walk)) {
        const bool whole = done + 8 <= count;
        const __m256i wanted = whole ? all : before(count, done);
        put(out + done, tinted(sample(source, walk), tints), whole, wanted);
    }
    return count;
}

}  // namespace

bool hasVectorRows() {
    return hasAvx2();
}

int smoothRow(const PixelsIn& source, PixelTint tint, RowSteps at, std::uint32_t* out, int count) {
    return hasVectorRows() ? rowAvx2<smoothEight>(source, tint, at, out, count) : 0;
}

int nearestRow(const PixelsIn& source, PixelTint tint, RowSteps at, std::uint32_t* out, int count) {
    return hasVectorRows() ? rowAvx2<nearestEight>(source, tint, at, out, count) : 0;
}

#else

bool hasVectorRows() {
    return false;
}

int smoothRow(const PixelsIn&, PixelTint, RowSteps, std::uint32_t*, int) {
    return 0;
}

int nearestRow(const PixelsIn&, PixelTint, RowSteps, std::uint32_t*, int) {
    return 0;
}

#endif

}  // namespace spud::transform_rows
