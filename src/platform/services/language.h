// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spud {

// A language the game speaks: its code (the catalogue's name, po/<code>.po, and the folder of
// its voice clips, assets/sound/<code>/), its name in English and in itself.
struct Language {
    std::string_view code;
    std::string_view englishName;
    std::string_view ownName;
};

// The "language" setting's value for "as the computer is set": the environment's language (the
// browser's preferences in the web build).
inline constexpr std::string_view kSystemLanguage = "system";

// Every language with a catalogue and voices, English first.
std::span<const Language> languages();
const Language* findLanguage(std::string_view code);

// The language of the list a locale or language name means: "de_AT.UTF-8@euro" and "de" mean
// German, "pt" and "pt_PT" Brazilian Portuguese as the nearest there is, "C" and "POSIX" English.
// Nothing for a name of no listed language, or one that is not a locale name at all.
std::optional<std::string_view> languageOfLocale(std::string_view name);

// Where the player's language comes from, strongest first: the --lang flag, the grown-ups'
// setting, then the environment as the C library reads it (LANGUAGE, a colon list of
// preferences, then LC_ALL, LC_MESSAGES and LANG), or in the browser the page's
// navigator.languages. The first that names a listed language wins; without one, English.
// A setting of kSystemLanguage (or none) defers to the environment; a setting that names no
// listed language (a file from a newer game, a typing slip) is English.
struct LanguageSources {
    std::string flag;
    std::string setting;
    std::function<std::string(const char*)> environment;  // empty string for an unset variable
    std::vector<std::string> browser;
};
std::string_view chooseLanguage(const LanguageSources& sources);

}  // namespace spud
