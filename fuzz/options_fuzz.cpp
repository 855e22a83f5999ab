// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the command-line reader as argv, one word per NUL-separated piece. A
// refused command line is a std::invalid_argument whose message stays short, however long the
// words; anything else that escapes, a longer message, or any memory fault is a bug.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every message names a flag and at most a cut word or two; the usage text is apart.
    constexpr std::size_t kLongestMessage = 512;
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    try {
        spud::parseOptions(args);
    } catch (const std::invalid_argument& e) {
        if (std::string(e.what()).size() > kLongestMessage) __builtin_trap();
    }
    return 0;
}
