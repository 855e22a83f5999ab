// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>

namespace spud::bench {

// Heap allocations made through operator new since the program started. The bench executable
// replaces the global operator new (alloc_count.cpp) to count them; use the difference over
// a loop to show that a steady state allocates nothing.
std::uint64_t allocationCount();

}  // namespace spud::bench
