// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The compiled catalogues: read by the game's own reader (the browser's) and through the C
// library's gettext (the desktop's), which must agree on every text of every language; damaged
// files give English, never a crash.
#include "platform/services/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/catalogue_translator.h"
#include "platform/services/language.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

const fs::path kLocaleDir = SPUD_LOCALE_DIR;

fs::path catalogueOf(std::string_view code) {
    return kLocaleDir / std::string(code) / "LC_MESSAGES" / "spudline.mo";
}

// The English texts of the template, po/spudline.pot (one-line msgids are enough to count).
std::size_t templateEntries() {
    std::ifstream in(fs::path(SPUD_SOURCE_DIR) / "po" / "spudline.pot");
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("msgid ", 0) == 0) ++count;
    return count - 1;  // the header
}

// A catalogue of the given pairs, as msgfmt lays one out, in either byte order.
std::string makeCatalogue(const std::vector<std::pair<std::string, std::string>>& pairs,
                          bool bigEndian) {
    std::string out;
    auto word = [&](std::uint32_t w) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<char>((w >> shift) & 0xff));
        }
    };
    const auto n = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t data = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string strings;
    std::vector<std::uint32_t> table;
    for (int side = 0; side < 2; ++side)
        for (const auto& pair : pairs) {
            const std::string& s = side == 0 ? pair.first : pair.second;
            table.push_back(static_cast<std::uint32_t>(s.size()));
            table.push_back(data + static_cast<std::uint32_t>(strings.size()));
            strings += s;
            strings.push_back('\0');
        }
    for (std::uint32_t w : table) word(w);
    return out + strings;
}

TEST(Catalogues, EveryLanguageTranslatesEveryTextAndGettextAgreesWithTheReader) {
    const std::size_t expected = templateEntries();
    ASSERT_GT(expected, 30u);
    for (const Language& language : languages()) {
        if (language.code == "en") continue;
        SCOPED_TRACE(std::string(language.code));
        const auto catalogue = MoCatalog::read(catalogueOf(language.code));
        ASSERT_TRUE(catalogue) << catalogueOf(language.code);
        EXPECT_EQ(catalogue->size(), expected) << "texts without a translation";
        const auto translator = makeTranslator(language.code, kLocaleDir);
        ASSERT_EQ(translator->language(), language.code);
        std::size_t differing = 0;
        for (const std::string& english : catalogue->keys()) {
            EXPECT_EQ(translator->translate(english), *catalogue->find(english)) << english;
            if (*catalogue->find(english) != english) ++differing;
        }
        // The game's name stays; nearly everything else reads differently.
        EXPECT_GT(differing, expected * 3 / 4);
        EXPECT_EQ(translator->translate("a text no catalogue has"), "a text no catalogue has");
    }
}

TEST(Catalogues, BothByteOrdersAreReadAndHeaderAndPluralsAreLeftOut) {
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"Leave the game?", "Spiel verlassen?"},
        {std::string("one\0many", 8), std::string("eins\0viele", 10)},
        {"Untranslated", ""},
    };
    for (bool big : {false, true}) {
        const auto catalogue = MoCatalog::parse(makeCatalogue(pairs, big));
        ASSERT_TRUE(catalogue) << big;
        EXPECT_EQ(catalogue->size(), 1u);
        ASSERT_TRUE(catalogue->find("Leave the game?"));
        EXPECT_EQ(*catalogue->find("Leave the game?"), "Spiel verlassen?");
        EXPECT_FALSE(catalogue->find("Untranslated"));
        EXPECT_FALSE(catalogue->find(""));
    }
}

TEST(Catalogues, DamagedFilesAreRefusedOrReadAsFarAsTheyHold) {
    const std::string good =
        makeCatalogue({{"Well done!", "Gut gemacht!"}, {"Nice!", "Schön!"}}, false);
    // Cut anywhere: no read past the end.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const auto cut = MoCatalog::parse(std::string_view(good).substr(0, size));
        if (cut) {
            EXPECT_LE(cut->size(), 2u);
        }
    }
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        std::size_t entriesLeft;  // SIZE_MAX: refused as a whole
    };
    const std::size_t refused = SIZE_MAX;
    const Case cases[] = {
        {"not a catalogue", 0, 0x12345678, refused},
        {"more entries than bytes", 8, 0xffffffff, refused},
        {"originals' table past the end", 12, 0xfffffff0, 0},
        {"translations' table past the end", 16, 0x7ffffff0, 0},
        {"a length past the end", 28, 0xfffffff0, 1},
        {"an offset past the end", 32, 0xfffffff0, 1},
        {"a string without its end", 28, 3, 1},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[c.offset + i] = static_cast<char>((c.value >> (8 * i)) & 0xff);
        const auto catalogue = MoCatalog::parse(bytes);
        if (c.entriesLeft == refused) {
            EXPECT_FALSE(catalogue) << c.what;
        } else {
            ASSERT_TRUE(catalogue) << c.what;
            EXPECT_EQ(catalogue->size(), c.entriesLeft) << c.what;
        }
    }
}

TEST(Catalogues, AMissingOrBrokenCatalogueOrAnUnknownLanguageShowsEnglish) {
    const fs::path dir = fs::path(SPUD_TEST_TMP) / "broken-locale";
    fs::remove_all(dir);
    fs::create_directories(dir / "de" / "LC_MESSAGES");
    std::ofstream(dir / "de" / "LC_MESSAGES" / "spudline.mo") << "not a catalogue at all";
    struct Case {
        const char* language;
        fs::path dir;
    };
    const Case cases[] = {
        {"de", dir},               // a broken file
        {"fr", dir},               // no file
        {"de", dir / "nowhere"},   // no folder
        {"xx", kLocaleDir},        // no such language
        {"../../de", kLocaleDir},  // not a language code
        {"en", kLocaleDir},
    };
    for (const Case& c : cases) {
        const auto translator = makeTranslator(c.language, c.dir);
        EXPECT_EQ(translator->language(), "en") << c.language << " in " << c.dir;
        EXPECT_EQ(translator->translate("Well done!"), "Well done!") << c.language;
    }
}

}  // namespace
}  // namespace spud
