// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The grown-ups' corner's language page and play switches, in the real menu with the settings
// read as the program reads them: a language chosen there changes the drawn texts and the
// cheers at once and at the next start, a stored word of no language is English without a
// word, a locked choice is dimmed and takes no taps, and the switches hold at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/language_setup.h"
#include "app/options.h"
#include "app/runner.h"
#include "app/settings_file.h"
#include "frame/frame_play.h"
#include "frame/grownups_corner.h"
#include "frame/sequence.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/services/mo_catalog.h"
#include "platform/services/sound.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::gameDataDir;
using testing::Harness;
using testing::tap;

// The environment's language for this process while it lives: what "system" means here.
class Environment {
  public:
    explicit Environment(const char* lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

fs::path settingsFile(const std::string& name, const std::string& text = {}) {
    const fs::path dir = fs::path(SPUD_TEST_TMP) / ("corner-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!text.empty()) std::ofstream(dir / "settings.json") << text;
    return dir / "settings.json";
}

// The menu as a window run starts it, with its intro done and the corner open.
void openCornerOnMenu(Harness& h, const Options& options, bool writable) {
    readSettings(options, h.engine(), gameDataDir(), writable);
    ASSERT_TRUE(h.load(sequence::kMainMenu));
    ASSERT_TRUE(h.runUntil([&] { return !testing::stepTimes(h, "step4").empty(); }, 30.0));
    tap(h, "corner");
    testing::passGate(h);
    h.runFrames(1);
}

std::string shown(Harness& h, const std::string& object) {
    const GameObject* o = h.scene().find(object);
    return o && o->get<Text>() ? o->get<Text>()->text() : "(no text on " + object + ")";
}

// The tile of a language on the page, from the corner's own list.
std::string tileOf(const std::string& code) {
    std::ifstream in(gameDataDir() / "scenes" / "pieces" / "corner.json");
    const auto piece = nlohmann::json::parse(in);
    const auto& list = piece["objects"][0]["components"][0]["languages"];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == code) return "cornerLang" + std::to_string(i);
    return "(no tile for " + code + ")";
}

// The English a menu object's text has in the scene files.
std::string englishOf(const std::string& object) {
    std::vector<fs::path> files{gameDataDir() / "scenes" / "0-mainmenu.json"};
    for (const auto& entry : fs::directory_iterator(gameDataDir() / "scenes" / "pieces"))
        files.push_back(entry.path());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& o : scene["objects"])
            if (o["name"] == object && o.contains("text")) return o["text"]["text"];
    }
    return "(no object " + object + ")";
}

TEST(CornerLanguage, AChoiceShowsAtOnceAndHoldsAtTheNextStart) {
    const Environment german("de_DE.UTF-8");
    const fs::path file = settingsFile("choice");
    Options options;
    options.settingsFile = file.string();
    // Read apart from the game's translator (the C library's gettext has one language at once).
    const std::optional<MoCatalog> frenchTexts =
        MoCatalog::read(localeDirFor(gameDataDir()) / "fr" / "LC_MESSAGES" / "spudline.mo");
    ASSERT_TRUE(frenchTexts);
    auto french = [&](const std::string& english) {
        const std::string* found = frenchTexts->find(english);
        return found ? *found : "(no French for " + english + ")";
    };
    {
        Harness h(gameDataDir());
        openCornerOnMenu(h, options, true);
        EXPECT_EQ(h.engine().translator().language(), "de") << "the computer's language";
        EXPECT_EQ(shown(h, "cornerLanguage"), "Deutsch");
        EXPECT_EQ(shown(h, "popText"), "Spiel verlassen?");
        tap(h, "cornerLanguage");
        auto* corner = h.scene().find("grownUpsCorner")->get<GrownUpsCorner>();
        ASSERT_TRUE(corner->showingLanguages());
        EXPECT_EQ(h.scene().find("cornerLangMark")->position(),
                  h.scene().find(tileOf("system"))->position());
        EXPECT_EQ(shown(h, tileOf("cs")), "Čeština") << "each language named in itself";
        tap(h, tileOf("fr"));
        EXPECT_FALSE(corner->showingLanguages()) << "back to the panel, now in French";
        EXPECT_EQ(h.eventsOf("setting").back()["value"], "fr");
        EXPECT_EQ(h.eventsOf("corner").back()["state"], "language");
        EXPECT_EQ(h.eventsOf("corner").back()["language"], "fr");
        // Every text of the menu, the shown and the hidden, is French now.
        for (const char* object : {"popText", "policyTitle", "cornerTitle", "cornerMusicLabel",
                                   "cornerCalmText", "cornerLang0", "cornerLangTitle"})
            EXPECT_EQ(shown(h, object), french(englishOf(object))) << object;
        EXPECT_EQ(shown(h, "popText"), "Quitter le jeu\u00a0?");
        EXPECT_EQ(shown(h, "cornerTitle"), french("For grown-ups"));
        EXPECT_EQ(shown(h, "cornerLanguage"), "Français");
        tap(h, "cornerLanguage");
        EXPECT_EQ(h.scene().find("cornerLangMark")->position(),
                  h.scene().find(tileOf("fr"))->position());
        testing::backKey(h);
        EXPECT_FALSE(corner->showingLanguages());
        EXPECT_TRUE(corner->isOpen()) << "the back key goes up one page";
        // The computer's language again, then French again.
        tap(h, "cornerLanguage");
        tap(h, tileOf("system"));
        EXPECT_EQ(h.engine().translator().language(), "de");
        EXPECT_EQ(shown(h, "popText"), "Spiel verlassen?");
        tap(h, "cornerLanguage");
        tap(h, tileOf("fr"));
        EXPECT_EQ(shown(h, "cornerTitle"), french("For grown-ups"));
        // The cheers are French from here on: the finale, picked in the corner.
        tap(h, "cornerStage9");
        ASSERT_TRUE(
            h.runUntil([&] { return !h.firstEvent("sound", "name", "yeee").is_null(); }, 30.0));
        EXPECT_EQ(h.firstEvent("sound", "name", "yeee").value("voice", ""), "fr");
        EXPECT_EQ(shown(h, "bannerText"), french("Well done!"));
        EXPECT_EQ(h.engine().errorCount(), 0u);
    }
    std::ifstream saved(file);
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find("\"language\": \"fr\""), std::string::npos) << text;
    {
        Harness again(gameDataDir());
        readSettings(options, again.engine(), gameDataDir(), false);
        EXPECT_EQ(again.engine().translator().language(), "fr");
        ASSERT_TRUE(again.load(sequence::kMainMenu));
        EXPECT_EQ(shown(again, "popText"), "Quitter le jeu\u00a0?");
    }
}

// A --lang run over a stored language: the stored one, tapped on the page, is spoken at once.
TEST(CornerLanguage, TheStoredLanguageTappedInAFlagsRunIsSpoken) {
    const Environment german("de_DE.UTF-8");
    const fs::path file = settingsFile("underflag", R"({"language": "fr"})");
    Options options;
    options.settingsFile = file.string();
    options.language = "it";
    Harness h(gameDataDir());
    openCornerOnMenu(h, options, false);
    EXPECT_EQ(h.engine().translator().language(), "it");
    tap(h, "cornerLanguage");
    EXPECT_EQ(h.scene().find("cornerLangMark")->position(),
              h.scene().find(tileOf("it"))->position());
    tap(h, tileOf("fr"));
    EXPECT_EQ(h.engine().translator().language(), "fr");
    EXPECT_EQ(shown(h, "cornerLanguage"), "Français");
    ASSERT_FALSE(h.eventsOf("corner").empty());
    EXPECT_EQ(h.eventsOf("corner").back()["language"], "fr");
    // Now the ring is on it, and a second tap there is no change.
    const std::size_t settings = h.eventsOf("setting").size();
    tap(h, "cornerLanguage");
    tap(h, tileOf("fr"));
    EXPECT_EQ(h.eventsOf("setting").size(), settings);
}

// The program itself, started with a stored language: which word wins, and an unknown one.
TEST(CornerLanguage, TheProgramStartsInTheStoredLanguageUnderTheFlag) {
    const struct {
        const char* file;
        const char* lang;  // the environment's LANG
        const char* flag;
        const char* voice;  // the finale's cheer's voice, "" for the English clip
    } cases[] = {
        {R"({"language": "fr"})", "de_DE.UTF-8", "", "fr"},
        {R"({"language": "fr"})", "de_DE.UTF-8", "--lang it", "it"},
        {R"({"language": "system"})", "de_DE.UTF-8", "", "de"},
        {R"({"musicVolume": 2})", "pl_PL.UTF-8", "", "pl"},
        {R"({"language": "xx_YY", "musicVolume": 2})", "de_DE.UTF-8", "", ""},
        {R"({"language": "klingon"})", "sv_SE.UTF-8", "", ""},
    };
    for (const auto& c : cases) {
        const fs::path file = settingsFile("program", c.file);
        const auto run = testing::runCommand(
            std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=") + c.lang + " " +
            SPUD_BINARY + " --headless --scene 10 --max-seconds 6 --trace - --settings " +
            file.string() + " " + c.flag);
        ASSERT_EQ(run.exitCode, 0) << c.file << '\n' << run.output;
        const std::string voice = *c.voice ? std::string(",\"voice\":\"") + c.voice + "\"" : "";
        EXPECT_NE(run.output.find("\"name\":\"yeee\",\"action\":\"play\"" + voice + "}"),
                  std::string::npos)
            << c.file << " " << c.flag;
        EXPECT_EQ(run.output.find("spudline:"), std::string::npos) << "no word: " << run.output;
    }
    // The rest of a file with an unknown language holds, and the corner marks English.
    const fs::path file = settingsFile("unknown", R"({"language": "xx_YY", "musicVolume": 2})");
    const Environment german("de_DE.UTF-8");
    Options options;
    options.settingsFile = file.string();
    Harness h(gameDataDir());
    openCornerOnMenu(h, options, false);
    EXPECT_EQ(h.engine().translator().language(), "en");
    EXPECT_FLOAT_EQ(h.engine().mixer().level(SoundKind::Music), 0.5f);
    EXPECT_EQ(shown(h, "cornerLanguage"), "English");
    tap(h, "cornerLanguage");
    EXPECT_EQ(h.scene().find("cornerLangMark")->position(),
              h.scene().find(tileOf("en"))->position());
}

// A value the administrator locked: the row is dimmed and marked, its taps change nothing.
TEST(CornerChoices, LockedRowsAreDimmedAndTakeNoTaps) {
    Harness h(gameDataDir());
    openCornerOnMenu(h, Options{}, false);
    // As an administrator's file gives them (the build's system file is not there in tests).
    SettingsFile system;
    system.values = {{"language", std::string("de")}, {"calmMotion", true}};
    system.locked = {"language", "calmMotion"};
    h.engine().settings().apply(system, {});
    tap(h, "cornerClose");
    tap(h, "corner");
    testing::passGate(h);
    h.runFrames(1);
    for (const char* object : {"cornerLanguage", "cornerCalm"})
        EXPECT_FLOAT_EQ(h.scene().find(object)->get<Sprite>()->alpha(), 0.4f) << object;
    EXPECT_TRUE(h.scene().find("cornerLangLock")->activeInHierarchy());
    EXPECT_TRUE(h.scene().find("cornerCalmLock")->activeInHierarchy());
    EXPECT_FALSE(h.scene().find("cornerOneTapLock")->activeInHierarchy());
    EXPECT_TRUE(h.scene().find("cornerCalmTick")->activeInHierarchy()) << "shows the value";
    tap(h, "cornerLanguage");
    EXPECT_FALSE(h.scene().find("grownUpsCorner")->get<GrownUpsCorner>()->showingLanguages());
    tap(h, "cornerCalm");
    EXPECT_TRUE(h.engine().settings().flag("calmMotion"));
    EXPECT_TRUE(h.eventsOf("setting").empty());
}

// Each switch turns its choice on and off at once, traced, shown by its tick, and kept.
TEST(CornerChoices, TheSwitchesHoldAtOnceAndAtTheNextStart) {
    const fs::path file = settingsFile("switches");
    Options options;
    options.settingsFile = file.string();
    const struct {
        const char* tile;
        const char* key;
        bool PlaySettings::*choice;
    } switches[] = {{"cornerCalm", "calmMotion", &PlaySettings::calmMotion},
                    {"cornerOneTap", "oneTap", &PlaySettings::oneTap}};
    {
        Harness h(gameDataDir());
        openCornerOnMenu(h, options, true);
        for (const auto& s : switches) {
            const std::string tick = std::string(s.tile) + "Tick";
            EXPECT_FALSE(h.engine().playSettings().*s.choice) << s.key;
            EXPECT_FALSE(h.scene().find(tick)->activeInHierarchy());
            tap(h, s.tile);
            EXPECT_TRUE(h.engine().playSettings().*s.choice) << s.key;
            EXPECT_TRUE(h.scene().find(tick)->activeInHierarchy());
            EXPECT_EQ(h.eventsOf("setting").back()["key"], s.key);
            EXPECT_EQ(h.eventsOf("setting").back()["value"], true);
            tap(h, s.tile);
            EXPECT_FALSE(h.engine().playSettings().*s.choice) << s.key;
            tap(h, s.tile);
        }
    }
    Harness again(gameDataDir());
    readSettings(options, again.engine(), gameDataDir(), false);
    for (const auto& s : switches) EXPECT_TRUE(again.engine().settings().flag(s.key)) << s.key;
    // A window run plays them from the start (the flags' own test covers how).
    const PlaySettings play =
        playSettingsFor(withStoredChoices(Options{}, again.engine().settings()));
    EXPECT_TRUE(play.calmMotion && play.oneTap);
}

}  // namespace
}  // namespace spud
