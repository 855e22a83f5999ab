// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/printable.h"

namespace spud {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 if it is not one.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    // C1 controls (U+0080 to U+009F) steer terminals as C0 ones do.
    if (code >= 0x80 && code <= 0x9F) return 0;
    return length;
}

void appendHex(std::string& out, unsigned char c) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0F];
}

// Appends the character at text[i] as printed; returns its length in the text.
std::size_t appendPrintable(std::string& out, std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
        return 1;
    }
    switch (c) {
        case '\n':
            out += "\\n";
            return 1;
        case '\r':
            out += "\\r";
            return 1;
        case '\t':
            out += "\\t";
            return 1;
        default:
            break;
    }
    if (c >= 0x80) {
        if (const std::size_t length = utf8Length(text, i)) {
            out.append(text.substr(i, length));
            return length;
        }
        // A C1 control written as UTF-8 shows as both of its bytes.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            appendHex(out, c);
            appendHex(out, next);
            return 2;
        }
    }
    appendHex(out, c);
    return 1;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) i += appendPrintable(out, text, i);
    return out;
}

std::string printableExcerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return printable(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8Length(text, i);
        if (i + (length ? length : 1) > limit) break;
        i += appendPrintable(out, text, i);
    }
    return out + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string quotedName(std::string_view name, std::size_t limit) {
    if (name.size() <= limit) return "\"" + printable(name) + "\"";
    // "abc... (N bytes)" becomes "abc..." (N bytes): the quotes close around what is shown.
    const std::string excerpt = printableExcerpt(name, limit);
    const std::size_t count = excerpt.rfind(" (");
    return "\"" + excerpt.substr(0, count) + "\"" + excerpt.substr(count);
}

std::string wholeMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            out += "\\x00";
        else
            out += c;
    }
    return out;
}

}  // namespace spud
