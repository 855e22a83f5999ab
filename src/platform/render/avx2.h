// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The build targets every x86-64 (SSE2 only): AVX2 code is compiled into functions of its own
// (SPUD_AVX2_CODE) and chosen when the game runs, where hasAvx2() says the processor has it.
// Other targets (the web build) keep their plain code.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SPUD_AVX2 1
#include <immintrin.h>
#define SPUD_AVX2_CODE __attribute__((target("avx2")))
// Helpers that go into their caller's loop whole (also in unoptimised builds).
#define SPUD_AVX2_PART __attribute__((target("avx2"), always_inline)) inline
#endif

namespace spud {

inline bool hasAvx2() {
#if defined(SPUD_AVX2)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

}  // namespace spud
