// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <random>

namespace spud {

// Seedable uniform random numbers. range(a, b) includes both bounds. The generator is
// the standard Mersenne Twister and the mapping is our own, so a seed gives the same
// numbers on every platform.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    float range(float low, float high);
    int rangeInt(int low, int highInclusive);

  private:
    std::mt19937 engine_;
};

}  // namespace spud
