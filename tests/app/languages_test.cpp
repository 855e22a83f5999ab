// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in every language: the texts the menu, the grown-up gate and the finale show, and
// the cheers they play, with the language chosen by --lang and by the environment.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/language_setup.h"
#include "frame/frame_play.h"
#include "frame/parental_gate.h"
#include "platform/core/game_object.h"
#include "platform/render/text.h"
#include "platform/services/catalogue_translator.h"
#include "platform/services/mo_catalog.h"
#include "platform/services/sound.h"
#include "support/gate_fields.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::gameDataDir;
using testing::gateFields;
using testing::Harness;

struct LanguageCase {
    const char* code;
    const char* locale;        // a LANG value that means it
    const char* leaveTheGame;  // the exit dialog's question, as its translator wrote it
};

const LanguageCase kLanguages[] = {
    {"en", "en_GB.UTF-8", "Leave the game?"},       {"de", "de_DE.UTF-8", "Spiel verlassen?"},
    {"fr", "fr_FR.UTF-8", "Quitter le jeu\u00a0?"}, {"es", "es_ES.UTF-8", "¿Salir del juego?"},
    {"it", "it_IT.UTF-8", "Uscire dal gioco?"},     {"pt_BR", "pt_BR.UTF-8", "Sair do jogo?"},
    {"nl", "nl_NL.UTF-8", "Het spel verlaten?"},    {"pl", "pl_PL.UTF-8", "Wyjść z gry?"},
    {"sv", "sv_SE.UTF-8", "Lämna spelet?"},         {"tr", "tr_TR.UTF-8", "Oyundan çıkılsın mı?"},
    {"cs", "cs_CZ.UTF-8", "Opustit hru?"},          {"id", "id_ID.UTF-8", "Berhenti bermain?"},
};

// The English of every text an object of the scene file shows, by object name.
std::map<std::string, std::string> sceneTexts(const std::string& file) {
    std::ifstream in(gameDataDir() / "scenes" / file);
    const auto scene = nlohmann::json::parse(in);
    std::map<std::string, std::string> texts;
    for (const auto& object : scene["objects"])
        if (object.contains("text") && !object["text"]["text"].get<std::string>().empty())
            texts[object["name"]] = object["text"]["text"];
    return texts;
}

class InEveryLanguage : public ::testing::TestWithParam<LanguageCase> {
  protected:
    Harness h{gameDataDir()};
    std::unique_ptr<Translator> expected;  // the same catalogue, read apart from the game's

    void SetUp() override {
        const std::string code = GetParam().code;
        Options options;
        options.language = code;
        setUpLanguage(h.engine(), options, gameDataDir());
        ASSERT_EQ(h.engine().translator().language(), code);
        expected = makeTranslator(code, localeDirFor(gameDataDir()));
    }
    std::string shown(const std::string& object) {
        GameObject* o = h.scene().find(object);
        return o && o->get<Text>() ? o->get<Text>()->text() : "(no text on " + object + ")";
    }
    // The cheer a sound object plays, and the voice its play event names.
    void expectVoiced(const std::string& object, const std::string& clip) {
        const bool english = std::string(GetParam().code) == "en";
        const Sound* sound = h.scene().find(object)->get<Sound>();
        EXPECT_EQ(sound->asset(),
                  english ? "sound/" + clip : "sound/" + std::string(GetParam().code) + "/" + clip);
        const TraceEvent play = h.firstEvent("sound", "name", object);
        ASSERT_FALSE(play.is_null()) << object << " never played";
        if (english) {
            EXPECT_FALSE(play.contains("voice"));
        } else {
            EXPECT_EQ(play.value("voice", ""), GetParam().code);
        }
    }
};

TEST_P(InEveryLanguage, TheMenuShowsEveryTextTranslated) {
    ASSERT_TRUE(h.load(0));
    EXPECT_EQ(shown("popText"), GetParam().leaveTheGame);
    for (const auto& [object, english] : sceneTexts("0-mainmenu.json")) {
        EXPECT_EQ(shown(object), expected->translate(english)) << object;
        if (std::string(GetParam().code) != "en" && english != "Spud Line") {
            EXPECT_NE(shown(object), english) << object << " is still English";
        }
    }
}

TEST_P(InEveryLanguage, TheGateAsksForTheCodeInWordsOfTheLanguage) {
    ASSERT_TRUE(h.load(0));
    h.runFrames(1);
    ASSERT_TRUE(h.runUntil([&] { return !testing::stepTimes(h, "step4").empty(); }, 30.0));
    h.runSeconds(0.5);
    testing::tap(h, "rate");
    const nlohmann::json fields = gateFields();
    EXPECT_EQ(shown("gatePrompt"), expected->translate(fields["askHold"].get<std::string>()));
    testing::hold(h, "gateHold", 3.5);
    const std::vector<int> code = h.scene().find("gate")->get<ParentalGate>()->codeLeft();
    ASSERT_FALSE(code.empty());
    std::string words;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const std::string word = expected->translate(fields["words"][code[i]].get<std::string>());
        words += (i == 0 ? "" : ", ") + word;
        if (std::string(GetParam().code) != "en") {
            EXPECT_NE(word, fields["words"][code[i]]);
        }
    }
    std::string prompt = expected->translate(fields["askCode"].get<std::string>());
    prompt.replace(prompt.find("{code}"), 6, words);
    EXPECT_EQ(shown("gatePrompt"), prompt);
}

TEST_P(InEveryLanguage, TheFinaleCheersInTheLanguage) {
    ASSERT_TRUE(h.load(10));
    EXPECT_EQ(shown("bannerText"), expected->translate("Well done!"));
    ASSERT_TRUE(h.runUntil([&] { return !h.firstEvent("sound", "name", "yeee").is_null(); }, 30.0));
    expectVoiced("yeee", "yeee.ogg");
    // The wordless truck is the same clip in every language.
    EXPECT_EQ(h.scene().find("trucksound")->get<Sound>()->asset(), "sound/trucksound.ogg");
}

// The binary, chosen by --lang and by the environment alone: the finale's cheer in the voice.
TEST_P(InEveryLanguage, TheProgramSpeaksItFromTheFlagAndFromTheEnvironment) {
    const std::string code = GetParam().code;
    const std::string run = "--headless --scene 10 --max-seconds 6 --trace -";
    const std::string clean = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES ";
    const std::string ways[] = {
        clean + "LANG=C " + SPUD_BINARY + " --lang " + code + " " + run,
        clean + "LANG=" + GetParam().locale + " " + SPUD_BINARY + " " + run,
        clean + "LANG=C.UTF-8 LANGUAGE=xx:" + code + ":de " + SPUD_BINARY + " " + run,
    };
    for (const std::string& way : ways) {
        const auto result = testing::runCommand(way);
        ASSERT_EQ(result.exitCode, 0) << way << '\n' << result.output;
        const std::string voice = code == "en" ? "" : ",\"voice\":\"" + code + "\"";
        EXPECT_NE(result.output.find("\"name\":\"yeee\",\"action\":\"play\"" + voice + "}"),
                  std::string::npos)
            << way;
        EXPECT_EQ(result.output.find("spudline:"), std::string::npos) << way << result.output;
    }
}

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.code;
}

INSTANTIATE_TEST_SUITE_P(Languages, InEveryLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(LanguageChoice, AnUnknownFlagSaysSoOnceAndTheGameGoesOnInEnglish) {
    const auto result = testing::runSpudline(
        "--headless --scene 10 --max-seconds 6 --trace - --lang 'xx/../../etc'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("spudline: --lang: no language \"xx/../../etc\""),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("\"name\":\"yeee\",\"action\":\"play\"}"), std::string::npos);
}

TEST(LanguageChoice, AHostileOrUnknownEnvironmentIsEnglishWithoutAWord) {
    const auto result = testing::runCommand(
        "env LC_ALL= LC_MESSAGES= LANG='../../../etc/passwd' LANGUAGE='../x:/tmp/y:ja' " +
        std::string(SPUD_BINARY) + " --headless --scene 10 --max-seconds 6 --trace -");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("spudline:"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\"name\":\"yeee\",\"action\":\"play\"}"), std::string::npos);
}

TEST(LanguageChoice, AClipMissingInALanguageIsPlayedInEnglish) {
    // A copy of the game's data whose German voices lack the finale's cheer.
    const fs::path data = fs::path(SPUD_TEST_TMP) / "voices-missing";
    fs::remove_all(data);
    fs::create_directories(data);
    for (const char* folder : {"scenes", "assets"})
        fs::copy(gameDataDir() / folder, data / folder, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(data / "assets" / "sound" / "de" / "yeee.ogg"));
    Harness h{data};
    Options options;
    options.language = "de";
    setUpLanguage(h.engine(), options, gameDataDir());
    ASSERT_TRUE(h.load(10)) << ::testing::PrintToString(h.eventsOf("error"));
    EXPECT_EQ(h.scene().find("yeee")->get<Sound>()->asset(), "sound/yeee.ogg");
    EXPECT_EQ(h.scene().find("bannerText")->get<Text>()->text(), "Gut gemacht!");
}

}  // namespace
}  // namespace spud
