// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <random>

namespace spud {

// Seeds a Mersenne Twister as Random::seed does.
void seedGenerator(std::mt19937& engine, std::uint64_t seed);

// Seedable uniform random numbers. range(a, b) includes both bounds. The generator is
// the standard Mersenne Twister and the mapping is our own, so a seed gives the same
// numbers on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }
    // A seed up to 2^32 - 1 seeds the generator directly; a larger one is spread over its state
    // with both halves, so every 64-bit seed gives its own numbers.
    void seed(std::uint64_t seed);
    float range(float low, float high);
    int rangeInt(int low, int highInclusive);

  private:
    std::mt19937 engine_;
};

}  // namespace spud
