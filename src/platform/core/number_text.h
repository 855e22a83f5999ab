// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace spud {

// Decimal text to a double, the whole text or nothing: no leading space or '+', no hex. The
// same spellings std::from_chars takes ("1.5", "-2", "3e2", "inf", "nan").
struct DoubleReading {
    std::optional<double> value;
    bool outOfRange = false;  // spelt as a number, but beyond a double ("1e999", "1e-400")
};
DoubleReading readDouble(std::string_view text);
inline std::optional<double> parseDouble(std::string_view text) {
    return readDouble(text).value;
}

// The shortest decimal text that reads back as exactly `value` ("0.5", "2", "1e-05").
std::string shortestText(double value);

namespace detail {
// The library-free forms of the two above, used where the standard library lacks floating
// std::from_chars/std::to_chars (libc++ before 14, as in the browser build). Always compiled,
// so the desktop tests hold them to the standard ones.
DoubleReading readDoublePortable(std::string_view text);
std::string shortestTextPortable(double value);
}  // namespace detail

}  // namespace spud
