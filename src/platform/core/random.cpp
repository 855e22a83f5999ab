// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/random.h"

namespace spud {

void seedGenerator(std::mt19937& engine, std::uint64_t seed) {
    const auto low = static_cast<std::uint32_t>(seed);
    const auto high = static_cast<std::uint32_t>(seed >> 32);
    if (high == 0) {
        engine.seed(low);
        return;
    }
    std::seed_seq both{low, high};
    engine.seed(both);
}

void Random::seed(std::uint64_t seed) {
    seedGenerator(engine_, seed);
}

float Random::range(float low, float high) {
    // A 32-bit draw mapped onto [low, high] with both ends reachable.
    const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(low + (static_cast<double>(high) - low) * unit);
}

int Random::rangeInt(int low, int highInclusive) {
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(highInclusive) - low + 1);
    return low + static_cast<int>(engine_() % span);
}

}  // namespace spud
