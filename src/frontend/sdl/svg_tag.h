// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Reading and editing the attributes of one XML tag (an SVG's root element) by plain scanning,
// without std::regex: the tile rasteriser runs on worker threads, and a regex built there
// reaches the standard library's shared locale state from several threads at once.
namespace spud::sdl {

// The value of attribute `name` in `tag` (written ` name="value"` or ` name='value'`, spaces
// allowed around `=`), or empty where the tag has none.
std::string attribute(std::string_view tag, std::string_view name);

// `tag` without the named attributes, each taken out with the whitespace character before it.
std::string withoutAttributes(std::string_view tag, std::initializer_list<std::string_view> names);

}  // namespace spud::sdl
