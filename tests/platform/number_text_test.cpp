// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace spud {
namespace {

// The portable readers and writers stand in for std::from_chars/std::to_chars where the standard
// library lacks them; here they are held to the standard ones.
TEST(NumberText, PortableParsingTakesExactlyWhatFromCharsTakes) {
    for (const char* text : {"0",   "1",     "-2",     "1.5", ".5",  "-.25",  "3e2",   "1E-3",
                             "12.", "0.1",   "2.5e+1", "007", "inf", "-inf",  "nan",   "infinity",
                             "",    " 1",    "1 ",     "+1",  "--1", "-",     ".",     "e3",
                             "1e",  "1.2.3", "0x10",   "1,5", "abc", "1e999", "-1e999"}) {
        const std::string s = text;
        double value = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // from_chars stops at the first character it cannot use: "1.2.3" yields 1.2 with ".3" left
        // over, which must count as a refusal.
        const bool whole = ptr == s.data() + s.size() && !s.empty();
        const bool standardTakes = ec == std::errc() && whole;
        const DoubleReading reading = detail::readDoublePortable(s);
        const std::optional<double> got = reading.value;
        ASSERT_EQ(got.has_value(), standardTakes) << "\"" << s << "\"";
        // Separates "1e999", a well-formed number too large for a double, from text that is no
        // number at all.
        EXPECT_EQ(reading.outOfRange, whole && ec == std::errc::result_out_of_range)
            << "\"" << s << "\"";
        if (!got) continue;
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(*got)) << "\"" << s << "\"";
        } else {
            EXPECT_EQ(*got, value) << "\"" << s << "\"";
        }
    }
}

TEST(NumberText, PortableWritingIsTheShortestTextThatReadsBack) {
    for (double v :
         {0.0,        1.0,   -2.0,  0.5,     1.5,      2.25, 0.1,    1.0 / 3.0,
          1.0 / 60.0, 12.75, 100.0, 3600.0,  123456.0, 1e20, 2.5e-7, -0.016666666666666666,
          0.0001,     1e-3,  5e15,  1.25e16, 1e300,    -0.0}) {
        // Ample room, since the shortest form of a double takes at most 24 characters.
        char buffer[40];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        ASSERT_EQ(ec, std::errc());
        // Compares text and not values, so "-0" and "0" are told apart.
        EXPECT_EQ(detail::shortestTextPortable(v), std::string(buffer, end)) << v;
    }
}

}  // namespace
}  // namespace spud
