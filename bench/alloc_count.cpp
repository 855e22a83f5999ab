// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The one replacement of the global allocation functions in the bench executable. The other
// forms (arrays, nothrow) reach these through the standard library's defaults.
namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

namespace spud::bench {
std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace spud::bench

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
