// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The root tag edits the tile rasteriser makes, against the regular expressions they replace
// (kept here as the reference; the game itself builds no regex).

#include "frontend/sdl/svg_tag.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace spud::sdl {
namespace {

const char* const kTags[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50" width="100" height="50")",
    R"(<svg viewBox = '0,0,640,480' width='640px'
    height="480px" preserveAspectRatio="xMidYMid")",
    R"(<svg	stroke-width="2" data-width="9" width="30" height="20")",  // look-alike names
    R"(<svg width=30 height="20")",                                        // unquoted: no value
    R"(<svg width="30)",                                                   // unclosed
    R"(<svg widthx="1" viewBoxes="1 2" viewBox="1 2 3 4")",
    R"(<svg)",
    "",
};

TEST(SvgTag, AttributeReadsWhatTheRegexRead) {
    for (const char* tag : kTags) {
        for (const char* name : {"viewBox", "width", "height", "preserveAspectRatio"}) {
            const std::regex pattern(std::string("\\s") + name +
                                     "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
            std::smatch m;
            const std::string text(tag);
            const std::string expected = !std::regex_search(text, m, pattern) ? std::string()
                                         : m[2].matched                       ? m[2].str()
                                                                              : m[3].str();
            EXPECT_EQ(attribute(tag, name), expected) << tag << " / " << name;
        }
    }
    EXPECT_EQ(attribute(kTags[1], "viewBox"), "0,0,640,480");
    EXPECT_EQ(attribute(kTags[2], "width"), "30");
}

TEST(SvgTag, WithoutAttributesTakesOutWhatTheRegexTookOut) {
    const std::regex sizing(
        "\\s(viewBox|width|height|preserveAspectRatio)\\s*=\\s*(\"[^\"]*\"|'[^']*')");
    for (const char* tag : kTags)
        EXPECT_EQ(withoutAttributes(tag, {"viewBox", "width", "height", "preserveAspectRatio"}),
                  std::regex_replace(std::string(tag), sizing, ""))
            << tag;
    EXPECT_EQ(withoutAttributes(kTags[0], {"viewBox", "width", "height", "preserveAspectRatio"}),
              R"(<svg xmlns="http://www.w3.org/2000/svg")");
}

}  // namespace
}  // namespace spud::sdl
