// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which language the game speaks: locale and language names read as the C library reads them,
// and the order of --lang, the grown-ups' setting, the browser and the environment.
#include "platform/services/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace spud {
namespace {

TEST(Languages, TwelveWithEnglishFirstAndUniqueCodes) {
    const auto list = languages();
    ASSERT_GE(list.size(), 12u);
    EXPECT_EQ(list.front().code, "en");
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list[i].ownName.empty()) << list[i].code;
        for (std::size_t j = i + 1; j < list.size(); ++j) EXPECT_NE(list[i].code, list[j].code);
        EXPECT_EQ(findLanguage(list[i].code), &list[i]);
    }
}

TEST(Languages, LocaleNamesMeanTheNearestListedLanguage) {
    struct Case {
        const char* name;
        const char* language;  // null: no listed language
    };
    const Case cases[] = {
        {"de", "de"},
        {"de_DE.UTF-8", "de"},
        {"de_AT.UTF-8@euro", "de"},
        {"DE_de", "de"},
        {"fr-CA", "fr"},
        {"pt_BR.UTF-8", "pt_BR"},
        {"pt-br", "pt_BR"},
        {"pt", "pt_BR"},
        {"pt_PT", "pt_BR"},
        {"sv_SE.utf8", "sv"},
        {"tr_TR", "tr"},
        {"cs_CZ.UTF-8", "cs"},
        {"id_ID", "id"},
        {"nl_BE", "nl"},
        {"pl", "pl"},
        {"it_CH", "it"},
        {"es_MX.UTF-8", "es"},
        {"en_GB.UTF-8", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"ja_JP.UTF-8", nullptr},
        {"xx", nullptr},
        {"", nullptr},
        {"d", nullptr},
        {"deutsch", nullptr},
        // Never a path, an option or a control character, whatever follows.
        {"../../de", nullptr},
        {"de/../../etc", nullptr},
        {"de_DE/../x", nullptr},
        {"de.UTF-8/../../x", nullptr},
        {"de@x/y", nullptr},
        {"-de", nullptr},
        {"de\n", nullptr},
        {"de_", nullptr},
        {"de_DE_", nullptr},
    };
    for (const Case& c : cases) {
        const auto got = languageOfLocale(c.name);
        if (c.language) {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(*got, c.language) << c.name;
        } else {
            EXPECT_FALSE(got) << c.name << " read as " << *got;
        }
    }
    EXPECT_FALSE(languageOfLocale(std::string(100, 'd')));
    EXPECT_FALSE(languageOfLocale("de_DE." + std::string(80, 'x')));
}

TEST(Languages, TheStrongestSourceThatNamesALanguageWins) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::string flag;
        std::string setting;
        Env env;
        std::vector<std::string> browser;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing at all", "", "", {}, {}, "en"},
        {"LANG", "", "", {{"LANG", "de_DE.UTF-8"}}, {}, "de"},
        {"LC_MESSAGES over LANG",
         "",
         "",
         {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
         {},
         "fr"},
        {"LC_ALL over both",
         "",
         "",
         {{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "sv_SE"}},
         {},
         "sv"},
        {"LANGUAGE list over the locale",
         "",
         "",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:tr:pl"}},
         {},
         "tr"},
        {"LANGUAGE of nothing listed: the locale",
         "",
         "",
         {{"LANG", "cs_CZ.UTF-8"}, {"LANGUAGE", "ja:ko"}},
         {},
         "cs"},
        {"LANGUAGE with an empty entry",
         "",
         "",
         {{"LANG", "de_DE"}, {"LANGUAGE", "::it"}},
         {},
         "it"},
        {"LANGUAGE ignored under the C locale",
         "",
         "",
         {{"LANG", "C"}, {"LANGUAGE", "de"}},
         {},
         "en"},
        {"LANGUAGE ignored without a locale", "", "", {{"LANGUAGE", "de"}}, {}, "en"},
        {"LANGUAGE counts under C.UTF-8",
         "",
         "",
         {{"LANG", "C.UTF-8"}, {"LANGUAGE", "nl"}},
         {},
         "nl"},
        {"the setting over the environment", "", "id", {{"LANG", "de_DE"}}, {}, "id"},
        {"--lang over everything",
         "es",
         "id",
         {{"LANG", "de_DE"}, {"LANGUAGE", "fr"}},
         {"it"},
         "es"},
        {"--lang as a locale name", "pt_BR.UTF-8", "", {}, {}, "pt_BR"},
        {"an unknown --lang: the next source", "xx", "", {{"LANG", "de_DE"}}, {}, "de"},
        // A stored word of no language (a newer game's file) is English, not the desktop's.
        {"an unknown setting: English", "", "zz", {{"LANG", "fr_FR"}}, {}, "en"},
        {"the setting \"system\": the environment", "", "system", {{"LANG", "fr_FR"}}, {}, "fr"},
        {"the browser's first listed language", "", "", {}, {"ja-JP", "pt-BR", "de"}, "pt_BR"},
        {"the browser over the environment", "", "", {{"LANG", "C.UTF-8"}}, {"sv-SE"}, "sv"},
        {"a hostile environment: English",
         "",
         "",
         {{"LANG", "../../etc/passwd"}, {"LANGUAGE", "../x:/tmp/y"}},
         {},
         "en"},
    };
    for (const Case& c : cases) {
        LanguageSources sources;
        sources.flag = c.flag;
        sources.setting = c.setting;
        sources.browser = c.browser;
        const Env env = c.env;
        sources.environment = [env](const char* name) {
            const auto found = env.find(name);
            return found == env.end() ? std::string() : found->second;
        };
        EXPECT_EQ(chooseLanguage(sources), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace spud
