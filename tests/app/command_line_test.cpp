// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/options.h"
#include "app/runner.h"
#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

using testing::ProcessResult;
using testing::readFile;
ProcessResult runBinary(const std::string& args) {
    return testing::runSpudline(args);
}

// Points the headless runs at the fixture scenes, so their results do not depend on the game's own
// data.
const std::string kFixtures = "--data " + testing::fixtureDir().string();

// Every flag that takes a value, with values it must refuse; and flags that clash.
TEST(CommandLine, EveryFlagRefusesItsBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-3"},
        {"--scene", "-1"},
        {"--scene", "2.5"},
        {"--until-scene", "-1"},
        {"--max-seconds", "0"},
        {"--max-seconds", "-5"},
        {"--max-seconds", "inf"},
        {"--max-seconds", "nan"},
        {"--size", "12"},
        {"--size", "10x10"},
        {"--size", "1280x"},
        {"--size", "99999x720"},
        {"--bench-frames", "0"},
        {"--bench-frames", "-1"},
        {"--bench-frames", "many"},
        {"--bench-log", "frames.csv"},
        {"--bench-frames", "5", "--bench-log", ""},
        {"--bench-frames", "5", "--bench-log"},
        {"--frame-stats", ""},
        {"--headless", "--max-seconds", "1", "--frame-stats", "stats.txt"},
        {"--bench-frames", "5", "--frame-stats", "stats.txt"},
        {"--autoplay-mistakes", "2"},
        {"--autoplay-mistakes", "-0.1"},
        {"--autoplay-mistakes", "nan"},
        {"--autoplay-mistakes", "inf"},
        {"--autoplay-finale", "later"},
        {"--fullscreen", "--window"},
        {"--screenshot", "/tmp/x"},
        {"--at", "1"},
        {"--screenshot", "/tmp/x", "--at", "1,inf"},
        {"--screenshot", "/tmp/x", "--at", "-1"},
        {"--screenshot", "/tmp/x", "--at", ","},
        {"--screenshot", "/tmp/x", "--at", "1e308"},
        {"--headless"},
        {"--headless", "--script", "x.txt"},
        {"--headless", "--max-seconds", "1", "--screenshot", "/tmp/x", "--at", "1"},
        {"--headless", "--max-seconds", "1", "--bench-frames", "10"},
        {"--screenshot", "/tmp/x", "--at", "1", "--bench-frames", "10"},
        {"--trace"},
        {"--script"},
        {"--data"},
        {"--data", ""},
        {"--script", ""},
        {"--trace", ""},
        {"--screenshot", "", "--at", "1"},
        {"--kiosk", "--window"},
        {"--window", "--kiosk"},
        {"--kiosk", "--size", "800x600"},
        {"--kiosk", "--screenshot", "/tmp/x", "--at", "1"},
        {"--kiosk", "--bench-frames", "10"},
        {"--kiosk", "--check-scenes"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_THROW(parseOptions(args), std::invalid_argument) << line;
    }
}

TEST(CommandLine, BadFlagsAndValuesGiveUsageAndExit2) {
    // Scenes 11 and 42 are well-formed numbers and must still be refused. The "inf" case also
    // gives a usable --until-scene, to show that a good stop condition does not excuse a bad time
    // limit.
    for (const char* args :
         {"--bogus", "--scene 11", "--until-scene 42", "--max-seconds inf --until-scene 1",
          "--bench-frames 0", "--autoplay-mistakes nan"}) {
        const ProcessResult run = runBinary(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find("Usage: spudline"), std::string::npos) << args;
    }
}

TEST(CommandLine, ParsesTheHeadlessFlags) {
    const Options o =
        parseOptions({"--headless", "--scene", "2", "--seed", "9", "--until-scene", "3",
                      "--max-seconds", "12.5", "--trace", "-", "--size", "1920x1080"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, 2);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.untilScene, 3);
    // maxSeconds is dereferenced, so it has to be set by the flag before this line; 12.5 is exact
    // in binary.
    EXPECT_DOUBLE_EQ(*o.maxSeconds, 12.5);
    EXPECT_EQ(o.traceFile, "-");
    EXPECT_EQ(o.width, 1920);
}

TEST(CommandLine, KioskFlags) {
    const Options kiosk = parseOptions({"--kiosk", "--nocursor", "--fullscreen"});
    EXPECT_TRUE(kiosk.kiosk);
    EXPECT_TRUE(kiosk.noCursor);
    EXPECT_FALSE(parseOptions({}).kiosk);
    EXPECT_FALSE(parseOptions({}).noCursor);
    EXPECT_TRUE(parseOptions({"--headless", "--kiosk", "--max-seconds", "1"}).kiosk);
}

// The real program in a kiosk, headless: Escape and "yes" over and over reach the gate once
// and never quit; the run goes on to its time bound.
TEST(CommandLine, AKioskChildCannotLeaveByTheExitDialog) {
    const auto trace = std::filesystem::temp_directory_path() /
                       ("spud_kiosk_" + std::to_string(::getpid()) + ".jsonl");
    const ProcessResult run =
        runBinary("--headless --kiosk --max-seconds 8 --trace " + trace.string() + " --script " +
                  (testing::fixtureDir() / "scripts" / "kiosk-leave.txt").string() + " --data " +
                  testing::gameDataDir().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string events = readFile(trace);
    std::filesystem::remove(trace);
    EXPECT_EQ(events.find("\"ev\":\"quit\""), std::string::npos) << events;
    const auto shown = events.find("\"state\":\"shown\"");
    EXPECT_NE(shown, std::string::npos) << events;
    EXPECT_EQ(events.find("\"state\":\"shown\"", shown + 1), std::string::npos)
        << "the gate opens once";
}

TEST(CommandLine, ParsesThePlaySettings) {
    const Options plain = parseOptions({});
    EXPECT_FALSE(plain.oneTap);
    EXPECT_FALSE(plain.calm);
    const Options o = parseOptions({"--one-tap", "--calm"});
    EXPECT_TRUE(o.oneTap);
    EXPECT_TRUE(o.calm);
    EXPECT_TRUE(playSettingsFor(o).oneTap);
    EXPECT_TRUE(playSettingsFor(o).calmMotion);
    EXPECT_FALSE(playSettingsFor(plain).calmMotion);
    try {
        parseOptions({"--autoplay", "--one-tap"});
        ADD_FAILURE() << "the self-playing child cannot play with taps alone";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("--one-tap"), std::string::npos) << e.what();
    }
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(runBinary("--help").exitCode, 0);
    const ProcessResult version = runBinary("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Checks the text before the version number only, so a new release does not break the test.
    EXPECT_NE(version.output.find("spudline "), std::string::npos);
}

TEST(CommandLine, HeadlessRunEndsByTimeOrScene) {
    EXPECT_EQ(runBinary("--headless " + kFixtures + " --scene 2 --max-seconds 1").exitCode, 0);
    // Start and target are the same scene: being there already counts as reaching it.
    EXPECT_EQ(runBinary("--headless " + kFixtures + " --scene 2 --until-scene 2").exitCode, 0);
    // Half a game second is too short to get from scene 2 to scene 4, so the time limit ends the
    // run. That must be reported as a failure with exit code 1, unlike the plain time limit above,
    // which is a success.
    const ProcessResult missed =
        runBinary("--headless " + kFixtures + " --scene 2 --until-scene 4 --max-seconds 0.5");
    EXPECT_EQ(missed.exitCode, 1);
    EXPECT_NE(missed.output.find("scene 4 was not reached within 0.5 game seconds"),
              std::string::npos)
        << missed.output;
    EXPECT_EQ(runBinary("--headless --data /nonexistent --max-seconds 1").exitCode, 2);
}

TEST(CommandLine, TheSameSeedGivesAByteIdenticalTrace) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto a = dir / "spud-trace-a.jsonl", b = dir / "spud-trace-b.jsonl";
    const std::string common =
        "--headless " + kFixtures + " --scene 2 --seed 5 --max-seconds 3 --trace ";
    // ASSERT, because the files are read next: after a failed run the comparison could be made on
    // a trace left by an earlier test run.
    ASSERT_EQ(runBinary(common + a.string()).exitCode, 0);
    ASSERT_EQ(runBinary(common + b.string()).exitCode, 0);
    const std::string first = readFile(a);
    // Two empty traces would be equal as well, so the content is checked first, down to a
    // particles event.
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first.find("\"ev\":\"particles\""), std::string::npos);
    EXPECT_EQ(first, readFile(b));
}

TEST(CommandLine, CheckScenesListsFaultsAndFails) {
    const auto dir = std::filesystem::temp_directory_path() / "spud-check-scenes";
    // Clears what an earlier run left behind; create_directory_symlink would throw if the link
    // were still there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
    // The stream is a temporary that ends with the statement, so the file is written and closed
    // before the program starts.
    std::ofstream(dir / "scenes" / "0-good.json") << R"({"objects": [{"name": "a"}]})";
    std::ofstream(dir / "scenes" / "1-bad.json")
        << R"({"objects": [{"name": "a", "sprite": {"asset": "art/gone.svg"}}]})";
    // The shared pieces the scenes add at run time are checked too.
    std::filesystem::create_directories(dir / "scenes" / "pieces");
    std::ofstream(dir / "scenes" / "pieces" / "badpiece.json")
        << R"({"objects": [{"name": "b", "colour": "red"}]})";
    const ProcessResult run = runBinary("--check-scenes --data " + dir.string());
    EXPECT_EQ(run.exitCode, 1);
    // The good scene must be listed along with both faults, which shows that the check reports on
    // each file and does not stop at the first bad one.
    EXPECT_NE(run.output.find("ok     scenes/0-good.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(
                  "scenes/1-bad.json: object \"a\".sprite: field \"asset\": missing asset file"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("FAULT  scenes/pieces/badpiece.json: object \"b\""),
              std::string::npos)
        << run.output;
}

// The check reports what the game will do with the folder: a file it never loads, two files for
// one scene, a scene of the game's order missing (the main menu, or a stage in the middle), or
// something not a file in its place are faults; a full set, and a scene beyond it, pass. One
// small folder a case.
TEST(CommandLine, CheckScenesReportsEveryFileTheGameWouldNotLoad) {
    struct Case {
        const char* label;
        std::vector<std::string> files;
        int exitCode;
        const char* fault;  // a line of the output, or nullptr
    };
    const std::vector<std::string> all = {"0-menu.json",   "1-loading.json", "2-stage1.json",
                                          "3-stage2.json", "4-stage3.json",  "5-stage4.json",
                                          "6-stage5.json", "7-stage6.json",  "8-stage7.json",
                                          "9-stage8.json", "10-finale.json"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> files = all;
        files.insert(files.end(), extra.begin(), extra.end());
        return files;
    };
    const auto without = [&](const std::string& gone) {
        std::vector<std::string> files = all;
        std::erase(files, gone);
        return files;
    };
    const Case cases[] = {
        {"the whole game", all, 0, nullptr},
        {"and a scene beyond it", with({"11-bonus.json"}), 0, nullptr},
        {"leading zero", with({"02-stage1.json"}), 1,
         "FAULT  scenes/02-stage1.json: the game never loads this file"},
        {"negative", with({"-1-neg.json"}), 1,
         "FAULT  scenes/-1-neg.json: the game never loads this file"},
        {"no number", with({"stage1.json"}), 1,
         "FAULT  scenes/stage1.json: the game never loads this file"},
        {"letters before the number", with({"x2-stage1.json"}), 1,
         "FAULT  scenes/x2-stage1.json: the game never loads this file"},
        {"two files for one scene", with({"2-copy.json"}), 1,
         "FAULT  scenes/: 2 files for scene 2: 2-copy.json and 2-stage1.json; the game loads none"},
        {"no main menu", without("0-menu.json"), 1,
         "FAULT  scenes/: no scene file for scene 0 (the main menu"},
        {"a middle stage missing", without("5-stage4.json"), 1,
         "FAULT  scenes/: no scene file for scene 5 (scenes/5-<name>.json); the game cannot go "
         "on past scene 4"},
        {"no finale", without("10-finale.json"), 1, "FAULT  scenes/: no scene file for scene 10"},
        {"empty folder", {}, 1, "FAULT  scenes/: no scene file for scene 0"},
    };
    const auto dir = std::filesystem::temp_directory_path() / "spud-check-folder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
        for (const std::string& name : c.files)
            std::ofstream(dir / "scenes" / name) << R"({"objects": [{"name": "a"}]})";
        const ProcessResult run = runBinary("--check-scenes --data " + dir.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (c.fault) {
            EXPECT_NE(run.output.find(c.fault), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
        }
    }
}

// A FIFO, a folder or a broken link where a stage's file should be is passed over by the game
// (it never opens it, so nothing hangs) and is a fault of the check, which does not hang either.
TEST(CommandLine, CheckScenesFindsWhatIsNoFileWhereAStageShouldBe) {
    const auto dir = std::filesystem::temp_directory_path() / "spud-check-not-a-file";
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"a FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"a link to nothing",
         [](const auto& path) { std::filesystem::create_symlink("gone.json", path); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
        for (const char* name :
             {"0-menu.json", "1-loading.json", "2-stage1.json", "3-stage2.json", "4-stage3.json",
              "6-stage5.json", "7-stage6.json", "8-stage7.json", "9-stage8.json", "10-finale.json"})
            std::ofstream(dir / "scenes" / name) << R"({"objects": [{"name": "a"}]})";
        make(dir / "scenes" / "5-stage4.json");
        const ProcessResult run = testing::runCommand("timeout 60 " + std::string(SPUD_BINARY) +
                                                      " --check-scenes --data " + dir.string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("FAULT  scenes/5-stage4.json: " + std::string(what) +
                                  ", not a scene file; the game passes over it"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("FAULT  scenes/: no scene file for scene 5"), std::string::npos)
            << run.output;
    }
}

// What a file holds reaches the terminal escaped: no control character of a script line, a
// scene's object name or its text moves the cursor or retitles the window.
TEST(CommandLine, FileContentInMessagesIsEscaped) {
    const auto dir = std::filesystem::temp_directory_path() / "spud-escapes";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
    std::ofstream(dir / "scenes" / "0-menu.json") << R"({"objects": [{"name": "a"}]})";
    // Here the file holds the JSON escapes, and the control characters appear only once the name
    // is parsed. The script file below holds the raw bytes instead, among them 0x9b, which some
    // terminals take as the start of a control sequence.
    std::ofstream(dir / "scenes" / "1-bad.json")
        << "{\"objects\": [{\"name\": \"\\u001b]0;pwned\\u0007\", \"sprite\": {}}]}";
    std::ofstream(dir / "script.txt") << "tap \"\x1b[2J\x9b\"\n";
    const std::string data = " --data " + dir.string();
    // The doubled backslashes stand for single ones in the output: the byte 0x1b must be printed
    // as the four characters \x1b.
    const std::pair<std::string, const char*> cases[] = {
        {"--check-scenes" + data, "object \"\\x1b]0;pwned\\x07\""},
        {"--headless --max-seconds 1 --scene 1" + data, "object \"\\x1b]0;pwned\\x07\""},
        {"--headless --max-seconds 1 --script " + (dir / "script.txt").string() + data,
         "no object named \"\\x1b[2J\\x9b\""},
    };
    for (const auto& [args, escaped] : cases) {
        SCOPED_TRACE(args);
        const ProcessResult run = runBinary(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(escaped), std::string::npos) << run.output;
        // Finding the escaped form is not enough, since a raw copy could be printed elsewhere in
        // the same output; the raw bytes must not occur at all.
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
        EXPECT_EQ(run.output.find('\x07'), std::string::npos);
        EXPECT_EQ(run.output.find('\x9b'), std::string::npos);
    }
}

}  // namespace
}  // namespace spud
