// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/printable.h"

#include <gtest/gtest.h>

namespace spud {
namespace {

// Valid UTF-8 passes unchanged unless it encodes a control character, as \xc2\x9b does. Some
// literals are split because a hex escape would otherwise swallow the digit or letter after it.
TEST(Printable, ControlCharactersAndBrokenUtf8BecomeVisibleEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, 1-2 (ok)", "plain text, 1-2 (ok)"},
        {"line\nnext\ttab\rreturn", "line\\nnext\\ttab\\rreturn"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"Kartoffel \xc3\xa4\xe2\x82\xac \xf0\x9f\xa5\x94",
         "Kartoffel \xc3\xa4\xe2\x82\xac \xf0\x9f\xa5\x94"},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\xc2\\x9b2J"},
        {"lone \x9b byte", "lone \\x9b byte"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"\xc2"
         "A",
         "\\xc2A"},
    };
    for (const auto& [text, printed] : cases) EXPECT_EQ(printable(text), printed) << printed;
}

TEST(Printable, AnExcerptKeepsTheStartAndSaysHowLongTheTextWas) {
    EXPECT_EQ(printableExcerpt("short", 80), "short");
    EXPECT_EQ(printableExcerpt(std::string(2 * 1024 * 1024, 'a'), 10),
              "aaaaaaaaaa... (2097152 bytes)");
    // Never half a character.
    EXPECT_EQ(printableExcerpt("ab\xe2\x82\xac\xe2\x82\xac", 4), "ab... (8 bytes)");
    // The limit counts bytes of the source, not of the output: three newlines are kept and print
    // as six characters.
    EXPECT_EQ(printableExcerpt("\n\n\n\n\n\n", 3), "\\n\\n\\n... (6 bytes)");
}

}  // namespace
}  // namespace spud
