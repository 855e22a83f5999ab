// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/svg_tag.h"

namespace spud::sdl {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// An attribute starting at `at` (the whitespace before its name): where it ends and where its
// value lies, or nothing where `tag` holds no such attribute there.
struct Found {
    std::size_t end;
    std::size_t valueBegin;
    std::size_t valueEnd;
};

std::optional<Found> attributeAt(std::string_view tag, std::size_t at, std::string_view name) {
    if (at >= tag.size() || !isSpace(tag[at])) return std::nullopt;
    std::size_t i = at + 1;
    if (tag.substr(i, name.size()) != name) return std::nullopt;
    i += name.size();
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') return std::nullopt;
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i];
    const std::size_t close = tag.find(quote, i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return Found{close + 1, i + 1, close};
}

}  // namespace

std::string attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = 0; at < tag.size(); ++at)
        if (const auto found = attributeAt(tag, at, name))
            return std::string(tag.substr(found->valueBegin, found->valueEnd - found->valueBegin));
    return {};
}

std::string withoutAttributes(std::string_view tag, std::initializer_list<std::string_view> names) {
    std::string kept;
    kept.reserve(tag.size());
    std::size_t at = 0;
    while (at < tag.size()) {
        std::optional<Found> found;
        for (std::string_view name : names)
            if ((found = attributeAt(tag, at, name))) break;
        if (found) {
            at = found->end;
        } else {
            kept += tag[at];
            ++at;
        }
    }
    return kept;
}

}  // namespace spud::sdl
