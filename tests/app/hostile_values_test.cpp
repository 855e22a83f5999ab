// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile values for every flag and every field of an input script: each gives one clear message
// naming what and where, with the documented exit code (2 for what the command line names, 1 for
// what goes wrong while the game runs), and no message floods the terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/options.h"
#include "platform/core/random.h"
#include "support/harness.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::ProcessResult;
using namespace std::string_literals;

// Longer than any message should echo; argv takes up to 128 KiB a word.
const std::string kLongWord(100000, '7');

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The lines of the output that speak for the game.
int messageLines(const std::string& output) {
    int lines = 0;
    for (std::size_t at = output.find("spudline: "); at != std::string::npos;
         at = output.find("spudline: ", at + 1))
        ++lines;
    return lines;
}

struct Case {
    std::string args;
    int exitCode;
    std::string says;  // a part of the one message
};

void expectOneMessage(const Case& c) {
    SCOPED_TRACE(c.args.substr(0, 200));
    const ProcessResult run = testing::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                                  std::string(SPUD_BINARY) + " " + c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output.substr(0, 2000);
    EXPECT_EQ(messageLines(run.output), 1) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output.substr(0, 2000);
    // The usage text and a cut word fit in a few kilobytes.
    EXPECT_LT(run.output.size(), 4096u) << run.output.substr(0, 2000);
    EXPECT_EQ(run.output.find("terminate called"), std::string::npos);
}

TEST(HostileValues, EveryFlagGivesOneMessageAndItsExitCode) {
    const fs::path dir = freshDir("spud-hostile-flags");
    const std::string data = " --data " + testing::fixtureDir().string();
    const std::string run = "--headless --max-seconds 1" + data;
    std::ofstream(dir / "script.txt") << "at 0.1 back\n";
    const std::string range = "a whole number from 0 to 18446744073709551615, got ";
    const Case cases[] = {
        {"--seed -1", 2, "--seed: " + range + "\"-1\""},
        {"--seed 18446744073709551616", 2, "--seed: " + range + "\"18446744073709551616\""},
        {"--seed 0x10", 2, "--seed: " + range + "\"0x10\""},
        {"--seed ' 1'", 2, "--seed: " + range + "\" 1\""},
        {"--seed ''", 2, "--seed: " + range + "\"\""},
        {"--seed " + kLongWord, 2, "\" (100000 bytes)"},
        {"--scene 99999999999999999999", 2, "--scene: not a valid number"},
        {"--scene ''", 2, "--scene: not a valid number: \"\""},
        {"--scene 11" + data, 2, "--scene: there is no scene 11"},
        {"--until-scene 1e3", 2, "--until-scene: not a valid number: \"1e3\""},
        {"--until-scene " + kLongWord, 2, "(100000 bytes)"},
        {"--max-seconds 1e999 --headless", 2, "--max-seconds:"},
        {"--max-seconds -0 --headless", 2, "--max-seconds: must be a positive number"},
        {"--size 0x0", 2, "--size: sizes go from 64 to 8192 pixels"},
        {"--size -64x64", 2, "--size: sizes go from 64 to 8192 pixels"},
        {"--size 64x64x64", 2, "--size: not a valid number: \"64x64\""},
        {"--size " + kLongWord, 2, "--size: expected WxH, got \"777"},
        {"--at 1,,2 --screenshot " + (dir / "s").string(), 2, "--at: not a valid number: \"\""},
        {"--at 3601 --screenshot " + (dir / "s").string(), 2, "--at: times go from 0 to 3600"},
        {"--bench-frames 99999999999", 2, "--bench-frames: not a valid number"},
        {"--autoplay-mistakes 1.5", 2, "--autoplay-mistakes: a probability from 0 to 1"},
        {"--autoplay-finale ''", 2, "--autoplay-finale: expected replay or home"},
        {"--lang ''", 2, "--lang: name a language, such as de or pt_BR"},
        // An unknown language is said once, cut short, and the game plays on in English.
        {"--lang " + kLongWord + " --headless --max-seconds 1", 0, "--lang: no language \"777"},
        {"--lang '../../etc/passwd' --headless --max-seconds 1", 0,
         "--lang: no language \"../../etc/passwd\""},
        {"--" + kLongWord, 2, "unknown option \"--777"},
        {"--trace " + dir.string() + " " + run, 2,
         "--trace: \"" + dir.string() + "\" is a folder; name a file for the trace"},
        {"--trace " + (dir / "gone" / "t.jsonl").string() + " " + run, 2,
         "cannot be written (No such file or directory)"},
        {"--trace " + (dir / std::string(300, 'x')).string() + " " + run, 2,
         "cannot be written (File name too long)"},
        {"--script " + dir.string() + " " + run, 2, "is a folder, not a script file"},
        {"--script " + (dir / "gone.txt").string() + " " + run, 2,
         "cannot be read (No such file or directory)"},
        {"--script " + (dir / "script.txt").string() + " --autoplay " + run, 2,
         "--autoplay and --script exclude each other"},
        {"--data " + dir.string() + " --headless --max-seconds 1", 2,
         "does not hold scenes/ and assets/"},
        {"--data " + kLongWord + " --headless --max-seconds 1", 2, "(100000 bytes)"},
        {"--screenshot /dev/null/x --at 1" + data, 2, "--screenshot: cannot make the folder"},
        {"--bench-frames 1 --bench-log", 2, "--bench-log: needs a value"},
        // Refused before a window opens, so without a display too.
        {"--frame-stats " + (dir / "gone" / "stats.txt").string(), 2,
         "--frame-stats: cannot write"},
        // The figures never empty the script about to be read or a trace.
        {"--frame-stats " + (dir / "script.txt").string() + " --script " +
             (dir / "script.txt").string() + data,
         2, "\" is the --script file too"},
        {"--frame-stats " + (dir / "t.jsonl").string() + " --trace " + (dir / "t.jsonl").string() +
             data,
         2, "\" is the --trace file too"},
    };
    for (const Case& c : cases) expectOneMessage(c);
}

// What a script holds, line by line: a byte-order mark is no command; NUL bytes, control
// characters and very long words are shown, escaped and cut, in one message.
TEST(HostileValues, EveryScriptFieldGivesOneMessageAndItsExitCode) {
    const fs::path dir = freshDir("spud-hostile-script");
    // The game's own main menu: the fixtures' scene 0 needs a test-only controller.
    const std::string run = "--headless --max-seconds 1 --data " + testing::gameDataDir().string();
    const std::string longName(500000, 'n');
    const std::pair<std::string, Case> cases[] = {
        {"ta\0p 1 1\n"s, {"", 2, "script.txt:1: unknown command \"ta\\x00p\" (expected tap"}},
        {"tap \"a\0b\"\n"s, {"", 1, "script.txt:1: no object named \"a\\x00b\" in scene 0"}},
        {"tap " + longName + "\n", {"", 1, "no object named \"nnnn"}},
        {"at " + longName + " back\n", {"", 2, "expected a game time in seconds, found \"nnn"}},
        {"tap \"\"\n", {"", 2, "script.txt:1: an object name may not be empty"}},
        {"when scene -1\n", {"", 2, "script.txt:1: a scene number is a whole number from 0"}},
        {"drag a to b over nan\n", {"", 2, "script.txt:1: expected the drag's time in seconds"}},
        {"at 1 back\r\nat 0.5 back\r\n", {"", 2, "script.txt:2: \"at 0.5\" goes back in time"}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "at 1 back\n",
         {"", 2, "script.txt:1: unknown command"}},
        {"tap \x1b[2J\n", {"", 1, "no object named \"\\x1b[2J\""}},
    };
    for (auto [text, c] : cases) {
        std::ofstream(dir / "script.txt", std::ios::binary) << text;
        c.args = "--script " + (dir / "script.txt").string() + " " + run;
        expectOneMessage(c);
    }
    // One byte-order mark at the start, as some editors write, is accepted.
    std::ofstream(dir / "script.txt", std::ios::binary) << "\xEF\xBB\xBF"
                                                           "at 0.1 back\n";
    const ProcessResult marked =
        testing::runSpudline("--script " + (dir / "script.txt").string() + " " + run);
    EXPECT_EQ(marked.exitCode, 0) << marked.output;
    EXPECT_EQ(marked.output, "");
}

// A scene file's NUL bytes and megabyte-long names reach the message escaped and cut, not cut
// short at the NUL or echoed whole.
TEST(HostileValues, SceneNamesWithNulOrGreatLengthAreShownAndCut) {
    const fs::path dir = freshDir("spud-hostile-scene");
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
    std::ofstream(dir / "scenes" / "0-menu.json")
        << R"({"objects": [{"name": "a\u0000b", "sprite": {}}]})";
    std::ofstream(dir / "scenes" / "1-long.json")
        << R"({"objects": [{"name": ")" << std::string(1 << 20, 'x') << R"(", "colour": 1}]})";
    const ProcessResult check = testing::runSpudline("--check-scenes --data " + dir.string());
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find("FAULT  scenes/0-menu.json: object \"a\\x00b\".sprite: "),
              std::string::npos)
        << check.output.substr(0, 2000);
    EXPECT_NE(check.output.find("FAULT  scenes/1-long.json: object \"xxxx"), std::string::npos);
    EXPECT_NE(check.output.find("...\" (1048576 bytes): unknown field \"colour\""),
              std::string::npos)
        << check.output.substr(0, 2000);
    EXPECT_LT(check.output.size(), 4096u);
    const ProcessResult run =
        testing::runSpudline("--headless --max-seconds 1 --data " + dir.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("object \"a\\x00b\".sprite: "), std::string::npos) << run.output;
}

// Any 64-bit seed is taken; one below 2^32 gives the numbers it always gave, and a larger one
// numbers of its own.
TEST(HostileValues, SeedsTakeSixtyFourBitsAndKeepTheirOldNumbers) {
    EXPECT_EQ(parseOptions({"--seed", "18446744073709551615"}).seed, 18446744073709551615u);
    EXPECT_EQ(parseOptions({"--seed", "2147483648"}).seed, 2147483648u);
    for (const std::uint32_t seed : {0u, 1u, 6u, 2147483647u, 4294967295u}) {
        std::mt19937 before(seed);
        Random random(seed);
        Random same(seed);
        same.seed(seed);
        for (int i = 0; i < 4; ++i) {
            const auto draw = before();
            EXPECT_EQ(random.rangeInt(0, 2147483646), static_cast<int>(draw % 2147483647u));
            EXPECT_EQ(same.rangeInt(0, 2147483646), static_cast<int>(draw % 2147483647u));
        }
    }
    Random low(5), high((1ull << 32) | 5);
    EXPECT_NE(low.rangeInt(0, 1000000), high.rangeInt(0, 1000000));
    const std::string trace = (freshDir("spud-big-seed") / "t.jsonl").string();
    const ProcessResult run = testing::runSpudline(
        "--headless --autoplay --seed 18446744073709551615 --max-seconds 2 --scene 2 --data " +
        testing::fixtureDir().string() + " --trace " + trace);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// With a DISPLAY where no X server answers and no Wayland session to reach, the game's own
// message comes first and alone: no line of a display library before it.
TEST(HostileValues, ADisplayThatDoesNotAnswerGetsOurMessageOnly) {
    int display = 90;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    const ProcessResult run = testing::runCommand(
        "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=:" +
        std::to_string(display) + " " + SPUD_BINARY + " --data " + testing::fixtureDir().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.starts_with("spudline: cannot open a display")) << run.output;
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(messageLines(run.output), 1) << run.output;
}

}  // namespace
}  // namespace spud
