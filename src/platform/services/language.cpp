// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/language.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace spud {

namespace {

constexpr std::array<Language, 12> kLanguages{{
    {"en", "English", "English"},
    {"de", "German", "Deutsch"},
    {"fr", "French", "Français"},
    {"es", "Spanish", "Español"},
    {"it", "Italian", "Italiano"},
    {"pt_BR", "Portuguese (Brazil)", "Português (Brasil)"},
    {"nl", "Dutch", "Nederlands"},
    {"pl", "Polish", "Polski"},
    {"sv", "Swedish", "Svenska"},
    {"tr", "Turkish", "Türkçe"},
    {"cs", "Czech", "Čeština"},
    {"id", "Indonesian", "Bahasa Indonesia"},
}};

// Longer than any real locale name; a longer value is not one.
constexpr std::size_t kLongestLocaleName = 64;

bool allOf(std::string_view s, bool (*is)(int)) {
    return std::all_of(s.begin(), s.end(),
                       [is](char c) { return is(static_cast<unsigned char>(c)); });
}

bool isNameChar(int c) {
    return std::isalnum(c) || c == '-' || c == '_';
}
bool isLetter(int c) {
    return std::isalpha(c) != 0;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const Language> languages() {
    return kLanguages;
}

const Language* findLanguage(std::string_view code) {
    for (const Language& language : kLanguages)
        if (language.code == code) return &language;
    return nullptr;
}

std::optional<std::string_view> languageOfLocale(std::string_view name) {
    if (name.empty() || name.size() > kLongestLocaleName) return std::nullopt;
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return kLanguages[0].code;
    // language[_territory][.codeset][@modifier], or a browser's language-Territory tag.
    std::string_view rest = name;
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        if (!allOf(rest.substr(at + 1), isNameChar)) return std::nullopt;
        rest = rest.substr(0, at);
    }
    if (const auto dot = rest.find('.'); dot != std::string_view::npos) {
        if (!allOf(rest.substr(dot + 1), isNameChar)) return std::nullopt;
        rest = rest.substr(0, dot);
    }
    std::string_view territory;
    if (const auto cut = rest.find_first_of("_-"); cut != std::string_view::npos) {
        territory = rest.substr(cut + 1);
        rest = rest.substr(0, cut);
        // A browser's tag may go on (sr-Latn-RS): the first part after the language is the one
        // compared with the list's territories. Every part holds letters or digits.
        std::string_view parts = territory;
        while (true) {
            const auto more = parts.find_first_of("_-");
            const std::string_view part = parts.substr(0, more);
            if (part.empty() || part.size() > 8 ||
                !allOf(part, [](int c) { return std::isalnum(c) != 0; }))
                return std::nullopt;
            if (more == std::string_view::npos) break;
            parts = parts.substr(more + 1);
        }
        territory = territory.substr(0, territory.find_first_of("_-"));
    }
    if (rest.size() < 2 || rest.size() > 3 || !allOf(rest, isLetter)) return std::nullopt;
    const std::string language = lower(rest);
    if (!territory.empty())
        if (const Language* exact = findLanguage(language + "_" + upper(territory)))
            return exact->code;
    if (const Language* plain = findLanguage(language)) return plain->code;
    // The nearest there is: "pt" or "pt_PT" reads Brazilian Portuguese.
    for (const Language& listed : kLanguages)
        if (listed.code.size() > language.size() && listed.code.rfind(language + "_", 0) == 0)
            return listed.code;
    return std::nullopt;
}

std::string_view chooseLanguage(const LanguageSources& sources) {
    for (const std::string& named : {sources.flag, sources.setting})
        if (auto language = languageOfLocale(named)) return *language;
    if (!sources.setting.empty() && sources.setting != kSystemLanguage) return kLanguages[0].code;
    for (const std::string& tag : sources.browser)
        if (auto language = languageOfLocale(tag)) return *language;
    if (sources.environment) {
        // As the C library does: the first of these set is the locale of messages, and a
        // LANGUAGE list counts only with a locale other than "C".
        std::string locale;
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            locale = sources.environment(variable);
            if (!locale.empty()) break;
        }
        if (!locale.empty() && locale != "C" && locale != "POSIX") {
            const std::string list = sources.environment("LANGUAGE");
            std::size_t start = 0;
            while (start <= list.size()) {
                const std::size_t end = std::min(list.find(':', start), list.size());
                if (auto language =
                        languageOfLocale(std::string_view(list).substr(start, end - start)))
                    return *language;
                start = end + 1;
            }
        }
        if (auto language = languageOfLocale(locale)) return *language;
    }
    return kLanguages[0].code;
}

}  // namespace spud
