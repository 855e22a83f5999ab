// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/catalogue_translator.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/language.h"
#include "platform/services/mo_catalog.h"

namespace spud {

namespace {

std::filesystem::path cataloguePath(const std::filesystem::path& localeDir,
                                    std::string_view language) {
    return localeDir / std::string(language) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
}

// Looks texts up in a catalogue read by the game itself.
class MoTranslator final : public Translator {
  public:
    MoTranslator(std::string language, MoCatalog catalogue)
        : language_(std::move(language)), catalogue_(std::move(catalogue)) {}
    const std::string& language() const override { return language_; }
    std::string translate(std::string_view english) const override {
        const std::string* found = catalogue_.find(english);
        return found ? *found : std::string(english);
    }

  private:
    std::string language_;
    MoCatalog catalogue_;
};

#ifndef __EMSCRIPTEN__
// The C library's gettext. It picks the catalogue from LANGUAGE, which it reads only while the
// messages' locale is not plain "C": the game sets both, to the language chosen and to C.UTF-8,
// which every glibc since 2.35 has built in (else the player's own locale).
class GettextTranslator final : public Translator {
  public:
    explicit GettextTranslator(std::string language) : language_(std::move(language)) {}
    const std::string& language() const override { return language_; }
    std::string translate(std::string_view english) const override {
        const std::string key(english);
        return dgettext(kTextDomain, key.c_str());
    }

  private:
    std::string language_;
};

// What the game last wrote into LANGUAGE, and what the variable held before that.
struct LanguageVariable {
    std::optional<std::string> written;
    std::string before;
};
LanguageVariable& languageVariable() {
    static LanguageVariable variable;
    return variable;
}

std::string currentLanguageList() {
    const char* value = std::getenv("LANGUAGE");
    return value ? value : "";
}

bool messagesLocaleReadsLanguage() {
    for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
        const char* set = std::setlocale(LC_MESSAGES, name);
        if (set && std::string_view(set) != "C" && std::string_view(set) != "POSIX") return true;
    }
    return false;
}
#endif

}  // namespace

std::string environmentLanguageList() {
#ifdef __EMSCRIPTEN__
    const char* value = std::getenv("LANGUAGE");
    return value ? value : "";
#else
    const LanguageVariable& variable = languageVariable();
    if (variable.written && *variable.written == currentLanguageList()) return variable.before;
    return currentLanguageList();
#endif
}

std::unique_ptr<Translator> makeTranslator(std::string_view language,
                                           const std::filesystem::path& localeDir) {
    const Language* listed = findLanguage(language);
    if (!listed || listed == &languages().front()) return std::make_unique<EnglishText>();
    const std::string code(listed->code);
    // Read here on both builds: a missing or broken catalogue means English, on the desktop
    // too, rather than a half-translated game.
    std::optional<MoCatalog> catalogue = MoCatalog::read(cataloguePath(localeDir, code));
    if (!catalogue || catalogue->size() == 0) return std::make_unique<EnglishText>();
#ifdef __EMSCRIPTEN__
    return std::make_unique<MoTranslator>(code, std::move(*catalogue));
#else
    if (!messagesLocaleReadsLanguage())
        return std::make_unique<MoTranslator>(code, std::move(*catalogue));
    // Only a code of the list reaches the environment and the catalogue's path.
    LanguageVariable& variable = languageVariable();
    if (variable.written != currentLanguageList()) variable.before = currentLanguageList();
    setenv("LANGUAGE", code.c_str(), 1);
    variable.written = code;
    bindtextdomain(kTextDomain, std::filesystem::absolute(localeDir).c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    // A language chosen after another in the same process: gettext forgets what it looked up.
    textdomain(textdomain(nullptr));
    return std::make_unique<GettextTranslator>(code);
#endif
}

}  // namespace spud
