// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>
#include <string_view>

namespace spud {

// Marks an English text for the translation template (scripts/update-pot) where it is written,
// without translating it there; Translator::translate looks it up where it is shown.
constexpr const char* N_(const char* english) {
    return english;
}

// Turns the game's English texts into the player's language. The English text is the key: a
// text the catalogue lacks, or a language without one, shows in English.
class Translator {
  public:
    virtual ~Translator() = default;
    // The language texts are shown in, as a code of the language list ("en", "pt_BR").
    virtual const std::string& language() const = 0;
    virtual std::string translate(std::string_view english) const = 0;
};

// English, the texts as written.
class EnglishText final : public Translator {
  public:
    const std::string& language() const override { return language_; }
    std::string translate(std::string_view english) const override { return std::string(english); }

  private:
    std::string language_ = "en";
};

}  // namespace spud
