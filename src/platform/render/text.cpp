// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/text.h"

#include "platform/core/engine.h"
#include "platform/data/fields.h"

namespace spud {

void Text::configure(FieldReader& fields) {
    fields.read("text", text_);
    // The limit counts bytes, not characters, so an accented letter in UTF-8 uses two; exactly
    // 4096 passes.
    if (text_.size() > kLongestText)
        fields.fail("text", std::to_string(text_.size()) + " bytes; a text may hold " +
                                std::to_string(kLongestText) + " at most");
    fields.read("height", height_);
    fields.read("wrapWidth", wrapWidth_);
    fields.read("colour", colour_);
    fields.read("order", sortingOrder_);
    std::string align = "centre";
    fields.read("align", align);
    // The match is exact, capitals included: "Left" ends in the failure below.
    if (align == "left")
        align_ = -1;
    else if (align == "centre")
        align_ = 0;
    else if (align == "right")
        align_ = 1;
    else
        fields.fail("align", "expected \"left\", \"centre\" or \"right\"");
    if (height_ <= 0.0f) fields.fail("height", "text height must be positive");
}

void Text::onCreated() {
    english_ = text_;
    languageChanged();
}

void Text::languageChanged() {
    if (!english_.empty()) text_ = engine().translator().translate(english_);
}

}  // namespace spud
