// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace spud {

namespace detail {

DoubleReading readDoublePortable(std::string_view text) {
    if (text.empty()) return {};
    // strtod also takes leading space, a '+' and hex; std::from_chars takes none of them.
    const char first = text.front();
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9') || first == 'i' ||
          first == 'I' || first == 'n' || first == 'N'))
        return {};
    const std::string_view digits = first == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || digits.front() == ' ')
        return {};
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return {};
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would be taken for this call's.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return {};
    if (errno == ERANGE) return {std::nullopt, true};
    return {value, false};
}

std::string shortestTextPortable(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back, then the shorter of the plain and the
    // exponent spelling of them, the plain one on a tie (as std::to_chars does).
    char scientific[40];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    const char* e = std::strchr(scientific, 'e');
    // 1500 gives "1.5e+03": two digits, exponent 3, no decimals, so "1500" wins. 0.00001 gives
    // "1e-05", shorter than "0.00001" with its five decimals.
    const int exponent = e ? std::atoi(e + 1) : 0;
    char plain[400];
    std::snprintf(plain, sizeof plain, "%.*f", std::max(0, digits - 1 - exponent), value);
    return std::strlen(plain) <= std::strlen(scientific) ? plain : scientific;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

DoubleReading readDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Even on a range error ptr stands past the number, so testing it first makes "1e999x"
    // malformed, not out of range.
    if (ptr != end || text.empty()) return {};
    if (ec == std::errc::result_out_of_range) return {std::nullopt, true};
    if (ec != std::errc()) return {};
    return {value, false};
}

std::string shortestText(double value) {
    char buffer[40];
    // to_chars writes no terminating null; the returned end gives the length.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

#else

DoubleReading readDouble(std::string_view text) {
    return detail::readDoublePortable(text);
}
std::string shortestText(double value) {
    return detail::shortestTextPortable(value);
}

#endif

}  // namespace spud
