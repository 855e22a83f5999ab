// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// Text the scene file carries, drawn by the front end with the game's font. `height` is
// the height of one line in world units; lines wrap at `wrapWidth` (0: no wrapping).
class Text final : public Component {
  public:
    // A sign or a label says a few words; a longer text would not fit any screen, and one from
    // a broken file could be megabytes long.
    static constexpr std::size_t kLongestText = 4096;

    std::string_view className() const override { return "Text"; }
    DrawRole drawRole() const override { return DrawRole::Text; }
    void configure(FieldReader& fields) override;
    // The scene's English text becomes the player's language here, and again when the
    // language changes.
    void onCreated() override;
    void languageChanged() override;

    // What is drawn, in the player's language.
    const std::string& text() const { return text_; }
    // Shows `text` as it is: the caller has put it in the player's language (and puts it in
    // another when the language changes).
    void setText(std::string text) {
        text_ = std::move(text);
        english_.clear();
    }
    float height() const { return height_; }
    float wrapWidth() const { return wrapWidth_; }
    glm::u8vec4 colour() const { return colour_; }
    int sortingOrder() const { return sortingOrder_; }
    // -1 left, 0 centre, 1 right: where the text sits against the object's position.
    int align() const { return align_; }

  private:
    std::string text_;
    std::string english_;  // the scene's text, while it is what is shown
    float height_ = 0.5f;
    float wrapWidth_ = 0.0f;
    glm::u8vec4 colour_{40, 30, 20, 255};
    int sortingOrder_ = 0;
    int align_ = 0;
};

}  // namespace spud
