// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The grown-ups' settings: the table of keys, the file's faults, the system file under the
// user's with its locks, saving whole through a temporary file, and what survives a restart.
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/settings_file.h"
#include "frame/frame_play.h"
#include "frame/sequence.h"
#include "support/harness.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::gameDataDir;
using testing::Harness;
using testing::readFile;

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("spud-settings-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Settings, EveryKeyHasADefaultThatFitsIt) {
    ASSERT_FALSE(settingKeys().empty());
    for (const SettingKey& key : settingKeys()) {
        EXPECT_TRUE(settingFits(key, key.fallback)) << key.name;
        EXPECT_FALSE(key.meaning.empty()) << key.name;
    }
    const Settings fresh;
    EXPECT_EQ(fresh.number("musicVolume"), 4);
    EXPECT_EQ(fresh.word("language"), "system") << "the computer's language until one is chosen";
}

// Each fault gives no values at all, and says what is wrong.
// A stored switch turns its choice on for a window run; a flag turns it on for one run; the
// self-playing child is never put in one-tap play, where it could not finish a stage.
TEST(Settings, StoredSwitchesAndFlagsChooseTheRunTogether) {
    struct Case {
        const char* file;
        bool autoplay, calmFlag;
        bool calm, oneTap, kiosk, noCursor;
    };
    const Case cases[] = {
        {"{}", false, false, false, false, false, false},
        {"{}", false, true, true, false, false, false},
        {R"({"calmMotion": true, "kiosk": true})", false, false, true, false, true, false},
        {R"({"oneTap": true, "noCursor": true})", false, false, false, true, false, true},
        {R"({"oneTap": true})", true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Settings settings;
        const SettingsFile user = parseSettings(c.file);
        ASSERT_EQ(user.fault, "");
        settings.apply(SettingsFile{}, user);
        Options flags;
        flags.autoplay = c.autoplay;
        flags.calm = c.calmFlag;
        const Options chosen = withStoredChoices(flags, settings);
        EXPECT_EQ(chosen.calm, c.calm);
        EXPECT_EQ(chosen.oneTap, c.oneTap);
        EXPECT_EQ(chosen.kiosk, c.kiosk);
        EXPECT_EQ(chosen.noCursor, c.noCursor);
    }
}

TEST(Settings, AFaultyFileSaysNothingAndNamesItsFault) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{\"musicVolume\": 2,", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "JSON object"},
        {"{\"musicVolume\": 9}", "\"musicVolume\" must be a whole number from 0 to 4, got 9"},
        {"{\"musicVolume\": -1}", "from 0 to 4"},
        {"{\"musicVolume\": 2.5}", "whole number"},
        // Numbers past an int's range are out of range, not wrapped round into it.
        {"{\"musicVolume\": 4294967298}", "got 4294967298"},
        {"{\"musicVolume\": -4294967294}", "got -4294967294"},
        {"{\"musicVolume\": 18446744073709551615}", "from 0 to 4"},
        {"{\"musicVolume\": 1e400}", "not valid JSON"},
        {"{\"musicVolume\": \"loud\"}", "whole number"},
        // A language of no listed code is kept (a newer game's), but not an empty or long one.
        {"{\"language\": \"\"}", "\"language\" must be one of \"system\" \"en\""},
        {"{\"language\": \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"}",
         "one of"},
        {"{\"language\": 3}", "one of"},
        {"{\"musicVolume\": 2, \"volume\": 1}", "unknown setting \"volume\""},
        {"{\"locked\": \"musicVolume\"}", "list of setting names"},
        {"{\"locked\": [\"colour\"]}", "\"colour\", which is not a setting"},
    };
    for (const auto& c : cases) {
        const SettingsFile file = parseSettings(c.text);
        EXPECT_NE(file.fault.find(c.fault), std::string::npos) << c.text << " gave: " << file.fault;
        EXPECT_TRUE(file.values.empty() && file.locked.empty()) << c.text;
    }
    const SettingsFile good = parseSettings(R"({"musicVolume": 0, "language": "en"})");
    EXPECT_EQ(good.fault, "");
    EXPECT_EQ(good.values.size(), 2u);
}

// The example the package installs for administrators is a good settings file.
TEST(Settings, ThePackagedExampleIsAGoodFile) {
    const SettingsFile example =
        readSettingsFile(fs::path(SPUD_SOURCE_DIR) / "packaging" / "linux" / "settings.json");
    EXPECT_EQ(example.fault, "");
    EXPECT_FALSE(example.values.empty());
    EXPECT_EQ(example.locked.count("musicVolume"), 1u);
}

// Things that are no settings file: a pipe or a device must not hang the start.
TEST(Settings, APipeOrADeviceIsNoSettingsFile) {
    EXPECT_NE(readSettingsFile("/dev/zero").fault.find("not a regular file"), std::string::npos);
    const fs::path dir = freshDir("fifo");
    ASSERT_EQ(::mkfifo((dir / "settings.json").c_str(), 0600), 0);
    EXPECT_NE(readSettingsFile(dir / "settings.json").fault.find("not a regular file"),
              std::string::npos);
}

// The system file first, the user's over it; what the system locks keeps its value, in the
// file and in the corner.
TEST(Settings, TheUsersFileGoesOverTheSystemsExceptWhereItLocks) {
    const fs::path dir = freshDir("merge");
    write(
        dir / "system.json",
        R"({"musicVolume": 1, "effectsVolume": 2, "voicesVolume": 3, "locked": ["voicesVolume"]})");
    write(dir / "user.json", R"({"effectsVolume": 4, "voicesVolume": 0})");
    Settings settings;
    settings.apply(readSettingsFile(dir / "system.json"), readSettingsFile(dir / "user.json"));
    EXPECT_EQ(settings.number("musicVolume"), 1) << "the system's, the user said nothing";
    EXPECT_EQ(settings.number("effectsVolume"), 4) << "the user's over the system's";
    EXPECT_EQ(settings.number("voicesVolume"), 3) << "locked: the system's stands";
    EXPECT_TRUE(settings.locked("voicesVolume"));
    EXPECT_FALSE(settings.change("voicesVolume", 1));
    EXPECT_EQ(settings.number("voicesVolume"), 3);
    EXPECT_TRUE(settings.change("musicVolume", 2));
    EXPECT_FALSE(settings.change("musicVolume", 7)) << "out of range";
    EXPECT_FALSE(settings.change("musicVolume", std::string("2"))) << "wrong type";

    // In the corner the locked row takes no taps and says it is locked.
    Harness h(gameDataDir());
    h.engine().settings().apply(readSettingsFile(dir / "system.json"), SettingsFile{});
    ASSERT_TRUE(h.load(sequence::kMainMenu));
    ASSERT_TRUE(h.runUntil([&] { return !testing::stepTimes(h, "step4").empty(); }, 30.0));
    testing::tap(h, "corner");
    testing::passGate(h);
    EXPECT_TRUE(h.scene().find("cornerVoicesLock")->activeInHierarchy());
    EXPECT_FALSE(h.scene().find("cornerMusicLock")->activeInHierarchy());
    testing::tap(h, "cornerVoices0");
    EXPECT_EQ(h.engine().settings().number("voicesVolume"), 3);
    EXPECT_TRUE(h.eventsOf("setting").empty());
    EXPECT_EQ(h.scene().find("cornerVoicesMark")->position(),
              h.scene().find("cornerVoices3")->position());
}

// What the corner changes is there after a restart; written whole, with no temporary left.
TEST(Settings, AChangeSurvivesARestart) {
    const fs::path dir = freshDir("restart");
    const fs::path file = dir / "deep" / "spudline" / "settings.json";
    Options options;
    options.settingsFile = file.string();
    {
        Harness h(gameDataDir());
        EXPECT_TRUE(loadSettings(options, h.engine(), true).empty());
        ASSERT_TRUE(h.load(sequence::kMainMenu));
        ASSERT_TRUE(h.runUntil([&] { return !testing::stepTimes(h, "step4").empty(); }, 30.0));
        testing::tap(h, "corner");
        testing::passGate(h);
        testing::tap(h, "cornerMusic1");
        testing::tap(h, "cornerVoices0");
    }
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
    EXPECT_EQ(readFile(file), "{\n  \"musicVolume\": 1,\n  \"voicesVolume\": 0\n}\n");
    Harness again(gameDataDir());
    EXPECT_TRUE(loadSettings(options, again.engine(), true).empty());
    EXPECT_EQ(again.engine().settings().number("musicVolume"), 1);
    EXPECT_EQ(again.engine().settings().number("voicesVolume"), 0);
    EXPECT_EQ(again.engine().mixer().level(SoundKind::Voice), 0.0f);
    EXPECT_FLOAT_EQ(again.engine().mixer().level(SoundKind::Music), 0.25f);
}

// A corrupt file: the defaults, one message naming the file and the fault, the file left as it
// is; kept as .bad beside the new one once a setting changes.
TEST(Settings, ACorruptFileGivesTheDefaultsAMessageAndIsKept) {
    const fs::path dir = freshDir("corrupt");
    const fs::path file = dir / "settings.json";
    const std::string broken = "{\"musicVolume\": 1, \"effectsVolume\": 12}";
    write(file, broken);
    Options options;
    options.settingsFile = file.string();
    Harness h(gameDataDir());
    const std::vector<std::string> messages = loadSettings(options, h.engine(), true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(file.string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("\"effectsVolume\" must be a whole number from 0 to 4, got 12"),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(h.engine().settings().number("musicVolume"), 4) << "defaults, not half the file";
    EXPECT_EQ(readFile(file), broken) << "untouched";
    EXPECT_FALSE(fs::exists(dir / "settings.json.bad"));

    EXPECT_TRUE(h.engine().settings().change("effectsVolume", 2));
    EXPECT_EQ(readFile(dir / "settings.json.bad"), broken);
    EXPECT_EQ(readFile(file), "{\n  \"effectsVolume\": 2\n}\n");
    EXPECT_TRUE(h.engine().settings().change("musicVolume", 3));
    EXPECT_EQ(readFile(dir / "settings.json.bad"), broken) << "moved aside once only";
}

// A save keeps what was put in the file while the game ran, and a file reached through a link
// (a dotfiles folder) is written where the link points, the link left in place.
TEST(Settings, ASaveKeepsEditsMadeMeanwhileAndFollowsALink) {
    const fs::path dir = freshDir("meanwhile");
    const fs::path real = dir / "dotfiles" / "spudline.json";
    const fs::path file = dir / "spudline" / "settings.json";
    fs::create_directories(real.parent_path());
    fs::create_directories(file.parent_path());
    write(real, "{\"musicVolume\": 1}");
    fs::create_symlink(real, file);
    Options options;
    options.settingsFile = file.string();
    Harness h(gameDataDir());
    EXPECT_TRUE(loadSettings(options, h.engine(), true).empty());
    EXPECT_EQ(h.engine().settings().number("musicVolume"), 1);

    write(real, "{\"musicVolume\": 2, \"kiosk\": true}");
    EXPECT_TRUE(h.engine().settings().change("effectsVolume", 3));
    EXPECT_TRUE(fs::is_symlink(file)) << "the link stays";
    EXPECT_EQ(readFile(real),
              "{\n  \"musicVolume\": 2,\n  \"effectsVolume\": 3,\n  \"kiosk\": true\n}\n");
    // A value this run changed is this run's, whatever the file says meanwhile.
    write(real, "{\"effectsVolume\": 0}");
    EXPECT_TRUE(h.engine().settings().change("voicesVolume", 1));
    EXPECT_EQ(readFile(real), "{\n  \"effectsVolume\": 3,\n  \"voicesVolume\": 1\n}\n");
}

// Files that are no settings file at all, and a folder that cannot be written.
TEST(Settings, UnreadableFilesAndFailedSavesAreReportedNotFatal) {
    const fs::path dir = freshDir("unreadable");
    fs::create_directories(dir / "afolder.json");
    EXPECT_NE(readSettingsFile(dir / "afolder.json").fault.find("not a regular file"),
              std::string::npos);
    write(dir / "big.json", std::string(100 * 1024, ' '));
    EXPECT_NE(readSettingsFile(dir / "big.json").fault.find("too large"), std::string::npos);
    EXPECT_EQ(readSettingsFile(dir / "missing.json").fault, "") << "missing is no fault";

    // A file where its folder should be: the save fails with a message, the change holds.
    write(dir / "blocker", "x");
    Settings settings;
    settings.setStore(
        std::make_unique<SettingsFileStore>(dir / "blocker" / "settings.json", false));
    std::string reported;
    settings.setFaultHandler([&](const std::string& text) { reported = text; });
    EXPECT_TRUE(settings.change("musicVolume", 2));
    EXPECT_EQ(settings.number("musicVolume"), 2);
    EXPECT_NE(reported.find("cannot save"), std::string::npos) << reported;
}

// The game's binary: a headless run reads the file given, reports a bad one once, and writes
// nothing.
TEST(Settings, AHeadlessRunReadsButNeverWrites) {
    const fs::path dir = freshDir("headless");
    const fs::path file = dir / "settings.json";
    write(file, "{oops");
    const testing::ProcessResult run =
        testing::runSpudline("--headless --max-seconds 1 --settings " + file.string() + " --data " +
                             gameDataDir().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("settings: \"" + file.string() + "\": not valid JSON"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(readFile(file), "{oops");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace spud
