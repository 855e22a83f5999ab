// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/language_setup.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/settings_file.h"
#include "platform/core/engine.h"
#include "platform/core/printable.h"
#include "platform/services/catalogue_translator.h"
#include "platform/services/language.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fs = std::filesystem;

namespace spud {

namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, spudFetchVoices, (const char* code), {
    if (typeof window !== "undefined" && window.spudlineFetchVoices)
        window.spudlineFetchVoices(UTF8ToString(code));
});
// clang-format on
#endif

std::vector<std::string> browserLanguages() {
    std::vector<std::string> tags;
#ifdef __EMSCRIPTEN__
    // The page's preferences, one tag a line ("pt-BR"); a tag is read as a locale name.
    const char* list = emscripten_run_script_string(
        "(typeof navigator !== 'undefined' && navigator.languages ? "
        "Array.from(navigator.languages) : []).join('\\n')");
    std::istringstream lines(list ? list : "");
    for (std::string tag; std::getline(lines, tag);) tags.push_back(tag);
#endif
    return tags;
}

}  // namespace

std::string chosenLanguage(const Options& options, const std::string& setting) {
    if (!options.language.empty() && !languageOfLocale(options.language)) {
        std::string codes;
        for (const Language& language : languages()) codes += " " + std::string(language.code);
        std::cerr << "spudline: --lang: no language " << quotedName(options.language)
                  << " (there are" << codes << "); the game speaks English\n";
        return "en";
    }
    return chosenLanguageQuietly(options, setting);
}

std::string chosenLanguageQuietly(const Options& options, const std::string& setting) {
    if (!options.language.empty() && !languageOfLocale(options.language)) return "en";
    LanguageSources sources;
    sources.flag = options.language;
    sources.setting = setting;
    sources.environment = [](const char* name) {
        // The game's own translator writes LANGUAGE; the desktop's list is what counts.
        if (std::string_view(name) == "LANGUAGE") return environmentLanguageList();
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    sources.browser = browserLanguages();
    return std::string(chooseLanguage(sources));
}

fs::path localeDirFor(const fs::path& dataDir) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> candidates{dataDir / "locale"};
    if (!error) candidates.push_back(self.parent_path() / "locale");
    candidates.push_back(dataDir.parent_path() / "locale");
    for (const fs::path& candidate : candidates)
        for (const Language& language : languages())
            if (fs::is_regular_file(candidate / std::string(language.code) / "LC_MESSAGES" /
                                        (std::string(kTextDomain) + ".mo"),
                                    error))
                return candidate;
    return candidates.front();
}

void setUpLanguage(Engine& engine, const Options& options, const fs::path& dataDir,
                   const std::string& setting) {
    const fs::path localeDir = localeDirFor(dataDir);
    engine.setTranslator(makeTranslator(chosenLanguage(options, setting), localeDir));
    // A grown-up's choice in the corner holds at once, over --lang too: it is the newer word.
    Options later = options;
    later.language.clear();
    engine.setLanguageSource([later, localeDir](const std::string& chosen) {
        const std::string language = chosenLanguage(later, chosen);
#ifdef __EMSCRIPTEN__
        // The page fetches that language's voices, for the scenes made from now on.
        spudFetchVoices(language.c_str());
#endif
        return makeTranslator(language, localeDir);
    });
}

}  // namespace spud

#ifdef __EMSCRIPTEN__
// The page asks which language the game is going to speak before it starts the game, so that
// it can fetch that language's voices first (packaging/web/shell.html). `flag` is the address's
// ?lang, or empty; the grown-ups' stored choice counts as it does for the game. A value the
// game refuses is left for the game itself to report.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spudWebLanguage(const char* flag) {
    static std::string chosen;
    spud::Options options;
    options.language = flag ? flag : "";
    spud::Settings settings;
    settings.apply(spud::SettingsFile{}, spud::storedBrowserSettings());
    chosen = spud::chosenLanguageQuietly(options, settings.word("language"));
    return chosen.c_str();
}
#endif
