// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/memory_return.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace spud {

void returnBigBlocksWhenFreed() {
#if defined(__GLIBC__)
    // glibc maps blocks from its default threshold up on their own, but raises the threshold
    // to the size of each such block freed, after which blocks of that size come from the
    // heaps of the threads that made them and mostly stay there once freed. Setting the
    // threshold (to that same default) keeps it where it is.
    constexpr int kDefaultMapThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kDefaultMapThreshold);
#endif
}

}  // namespace spud
