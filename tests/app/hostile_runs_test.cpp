// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a hostile tester starts: a data folder with two files for one scene, a FIFO nobody opens
// as trace or script, a full disk under the screenshots, two runs writing one trace. Each ends in
// one clear message and its documented exit code, never an abort, a hang or a lost file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "app/last_resort.h"
#include "support/background_run.h"
#include "support/harness.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::BackgroundRun;
using testing::ProcessResult;

// The harness's own bound on a run that should end at once: generous for a loaded machine. A run
// that needs it has failed; the tests assert how the run ended, not how fast.
constexpr double kHarnessSeconds = 60.0;

const std::string kFixtures = "--data " + testing::fixtureDir().string();

// A fresh folder for one test.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The fixtures' scenes with a copy of scene 2 under a second name.
fs::path fixturesWithTwoFilesForScene2() {
    const fs::path dir = freshDir("spud-two-files");
    fs::copy(testing::fixtureDir() / "scenes", dir / "scenes", fs::copy_options::recursive);
    fs::copy_file(dir / "scenes" / "2-builtins.json", dir / "scenes" / "2-copy.json");
    fs::create_directory_symlink(testing::fixtureDir() / "assets", dir / "assets");
    return dir;
}

// Waits until the file exists and holds something: a run writing it is under way.
bool waitForContent(const fs::path& file) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kHarnessSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        if (!ec && size > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Every line of a trace file parses, and the first is the run's first scene load.
void expectWholeTrace(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        const auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << "line " << lines << ": " << line;
        if (lines == 1) {
            EXPECT_EQ(event["ev"], "scene_load") << line;
        }
    }
    EXPECT_GT(lines, 0);
}

TEST(HostileRuns, TwoFilesForTheSceneAFlagNamesEndInOneMessageInEveryMode) {
    const fs::path data = fixturesWithTwoFilesForScene2();
    const std::string shots = (fs::temp_directory_path() / "spud-two-files-shots").string();
    const std::string dataFlag = " --data " + data.string();
    const char* const cases[] = {
        "--headless --scene 2 --max-seconds 1",
        "--headless --until-scene 2 --max-seconds 5",
        "--headless --autoplay --scene 2 --max-seconds 1",
        "--check-scenes --scene 2",
        "--scene 2",  // a window: refused before one opens
    };
    for (const std::string args : cases) {
        SCOPED_TRACE(args);
        const ProcessResult run =
            testing::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SPUD_BINARY) +
                                " " + args + dataFlag);
        if (args.starts_with("--check-scenes")) {
            // The check names the fault among the others and fails.
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(run.output.find("2 files for scene 2"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::string flag =
            args.find("--until-scene") != std::string::npos ? "--until-scene" : "--scene";
        EXPECT_EQ(run.output, "spudline: " + flag +
                                  " 2: scenes/: two files for scene 2: 2-builtins.json and "
                                  "2-copy.json; the game loads none of them\n");
    }
    const ProcessResult shot =
        testing::runSpudline("--screenshot " + shots + " --at 0 --scene 2" + dataFlag);
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_NE(shot.output.find("--scene 2: scenes/: two files for scene 2"), std::string::npos)
        << shot.output;
}

// An exception that escapes where no catch can reach it (a helper thread, a destructor) ends
// the program with one line and exit code 1, not an abort.
[[noreturn]] void breakDown(const char* what) {
    throw std::runtime_error(what);
}
struct BreaksWhenDestroyed {
    ~BreaksWhenDestroyed() { breakDown("a destructor broke"); }
};

TEST(HostileRunsDeathTest, AnExceptionNothingCatchesEndsWithItsMessageAndExitCode1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            installLastResortHandler();
            std::thread([] { breakDown("the helper thread broke"); }).join();
        },
        ::testing::ExitedWithCode(1),
        "spudline: internal error, the game stops: the helper thread broke");
    EXPECT_EXIT(
        {
            installLastResortHandler();
            BreaksWhenDestroyed breaks;
        },
        ::testing::ExitedWithCode(1),
        "spudline: internal error, the game stops: a destructor broke");
}

// Ctrl+C, SIGTERM and SIGHUP end a run that waits for a FIFO nobody opens from the other end
// (trace or script), or for a script nothing writes to, with a message naming the signal.
TEST(HostileRuns, AStopSignalEndsARunWaitingOnAFifo) {
    struct Case {
        const char* flag;
        bool writerOpen;  // the script's FIFO is open for writing, but nothing comes
        int signal;
        const char* says;
    };
    const Case cases[] = {
        {"--trace", false, SIGTERM,
         "spudline: stopped by signal 15 (SIGTERM) while waiting to open --trace: "},
        {"--trace", false, SIGINT, "spudline: stopped by signal 2 (SIGINT, Ctrl+C) while waiting"},
        {"--trace", false, SIGHUP,
         "spudline: stopped by signal 1 (SIGHUP, the terminal closed) while waiting"},
        {"--script", false, SIGTERM, "spudline: stopped by signal 15 (SIGTERM): --script: \""},
        {"--script", false, SIGHUP, "spudline: stopped by signal 1 (SIGHUP, the terminal closed)"},
        {"--script", true, SIGTERM, "interrupted while waiting for its lines"},
    };
    const fs::path dir = freshDir("spud-fifo");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + (c.writerOpen ? " with a writer, " : ", ") +
                     std::to_string(c.signal));
        const fs::path fifo = dir / "fifo";
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
        // Read and write at once: opening does not wait, and the game's open for reading finds a
        // writer that never writes.
        const int writer = c.writerOpen ? open(fifo.c_str(), O_RDWR) : -1;
        BackgroundRun run("--headless --max-seconds 1 " + kFixtures + " " + c.flag + " " +
                          fifo.string());
        ASSERT_TRUE(run.waitUntilBlocked(kHarnessSeconds)) << run.output();
        ASSERT_EQ(kill(run.pid(), c.signal), 0);
        const auto end = run.waitForEnd(kHarnessSeconds);
        if (writer >= 0) close(writer);
        ASSERT_TRUE(end) << "the signal did not end the run";
        EXPECT_TRUE(end->exited) << "ended by signal " << end->signal;
        EXPECT_EQ(end->code, 1);
        EXPECT_NE(run.output().find(c.says), std::string::npos) << run.output();
    }
}

// SIGHUP (a closed terminal) stops a running game between frames, as SIGTERM does, with the
// trace whole up to there.
TEST(HostileRuns, SighupStopsARunningGameWithAWholeTrace) {
    const fs::path trace = freshDir("spud-sighup") / "trace.jsonl";
    BackgroundRun run("--headless --max-seconds 1000000 --scene 2 " + kFixtures + " --trace " +
                      trace.string());
    ASSERT_TRUE(run.waitUntilCatching(SIGHUP, kHarnessSeconds));
    ASSERT_TRUE(waitForContent(trace)) << "the run is not under way";
    ASSERT_EQ(kill(run.pid(), SIGHUP), 0);
    const auto end = run.waitForEnd(kHarnessSeconds);
    ASSERT_TRUE(end) << "SIGHUP did not end the run";
    EXPECT_TRUE(end->exited) << "ended by signal " << end->signal;
    EXPECT_EQ(end->code, 1);
    EXPECT_NE(run.output().find("spudline: stopped by signal 1 (SIGHUP, the terminal closed) at "
                                "game time "),
              std::string::npos)
        << run.output();
    expectWholeTrace(trace);
}

// A second run naming a trace file another run is writing is refused and leaves it alone.
TEST(HostileRuns, ASecondRunWritingTheSameTraceIsRefused) {
    const fs::path trace = freshDir("spud-trace-lock") / "trace.jsonl";
    BackgroundRun first("--headless --max-seconds 1000000 --scene 2 " + kFixtures + " --trace " +
                        trace.string());
    ASSERT_TRUE(first.waitUntilCatching(SIGTERM, kHarnessSeconds));
    ASSERT_TRUE(waitForContent(trace)) << "the first run is not under way";
    std::error_code ec;
    const auto before = fs::file_size(trace, ec);
    const ProcessResult second = testing::runSpudline("--headless --max-seconds 1 --scene 2 " +
                                                      kFixtures + " --trace " + trace.string());
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.output, "spudline: --trace: \"" + trace.string() +
                                 "\" is being written by another run of the game; give each run "
                                 "its own trace file\n");
    EXPECT_GE(fs::file_size(trace, ec), before) << "the second run emptied the file";
    ASSERT_EQ(kill(first.pid(), SIGTERM), 0);
    const auto end = first.waitForEnd(kHarnessSeconds);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 1) << first.output();
    expectWholeTrace(trace);
    // Once the first run is over, the file is free again.
    EXPECT_EQ(testing::runSpudline("--headless --max-seconds 1 --scene 2 " + kFixtures +
                                   " --trace " + trace.string())
                  .exitCode,
              0);
}

// On a full disk (a small tmpfs where the test may mount one, else a file size limit) the
// screenshots stop with one message naming the file and the cause, exit 1, and every picture
// left in the folder is whole.
TEST(HostileRuns, ScreenshotsOnAFullDiskFailWithNoPieceOfAFileLeft) {
    const fs::path dir = freshDir("spud-full-disk-" + std::to_string(getpid()));
    const std::string shots = (dir / "shots").string();
    fs::create_directories(shots);
    const bool mounted =
        testing::runCommand("mount -t tmpfs -o size=48k tmpfs '" + shots + "'").exitCode == 0;
    const std::string game = std::string(SPUD_BINARY) + " --data " +
                             testing::gameDataDir().string() + " --scene 2 --screenshot " + shots +
                             " --at 0,0.5,1,1.5";
    // The limit is in blocks of 1024 bytes; a write past it fails with EFBIG once SIGXFSZ is
    // ignored.
    const ProcessResult run =
        testing::runCommand(mounted ? game : "ulimit -f 48; trap '' XFSZ; exec " + game);
    SCOPED_TRACE(mounted ? "on a 48 KB tmpfs" : "under a 48 KB file size limit");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("spudline: --screenshot: cannot write \"" + shots + "/scene2_"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(mounted ? "No space left on device" : "File too large"),
              std::string::npos)
        << run.output;
    for (const auto& entry : fs::directory_iterator(shots)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".")) << "a piece of a file is left: " << name;
        const std::string bytes = testing::readFile(entry.path());
        EXPECT_TRUE(bytes.ends_with(std::string("IEND\xAE\x42\x60\x82", 8)))
            << name << " is cut short at " << bytes.size() << " bytes";
        EXPECT_NE(run.output.find(entry.path().string() + "\n"), std::string::npos)
            << name << " is whole but was not reported";
    }
    if (mounted) testing::runCommand("umount '" + shots + "'");
}

}  // namespace
}  // namespace spud
