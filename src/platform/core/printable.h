// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace spud {

// Text from files (scene texts, object names, script lines, file names) made safe to print on
// a terminal: control characters, C1 controls and bytes that are not UTF-8 become visible escapes
// ("\n", "\x1b"), so nothing a file holds can move the cursor, recolour or retitle the terminal.
std::string printable(std::string_view text);

// A printable excerpt: at most `limit` bytes of the text (cut at a character boundary), followed
// by "... (N bytes)" when the text is longer.
std::string printableExcerpt(std::string_view text, std::size_t limit = 80);

// A name or word from a file as a message quotes it: "name", printable, and cut after `limit`
// bytes as printableExcerpt cuts, so a megabyte-long object name does not flood the terminal.
std::string quotedName(std::string_view name, std::size_t limit = 80);

// A message kept whole where it travels as a C string (an exception's what()): a NUL byte is
// written "\x00" instead of ending the text there.
std::string wholeMessage(std::string_view text);

}  // namespace spud
