// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/runner.h"
#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

namespace fs = std::filesystem;

// Per process, so that two suites running at once on one machine keep apart.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void makeDataFolder(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "assets");
}

// Where the data is looked for, from a program at `exe` (relative to a fresh root), with data
// folders at `data` (relative too): which one wins.
TEST(DataDir, FoundFromWhereTheProgramIs) {
    struct Case {
        const char* what;
        const char* exe;
        std::vector<const char*> data;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"an install prefix",
         "prefix/bin/spudline",
         {"prefix/share/spudline"},
         "prefix/share/spudline"},
        {"data next to the program wins",
         "game/bin/spudline",
         {"game/bin", "game/share/spudline"},
         "game/bin"},
        {"the install wins over the parent",
         "p/bin/spudline",
         {"p/share/spudline", "p"},
         "p/share/spudline"},
        {"a build folder inside the source tree", "src/build/spudline", {"src"}, "src"},
    };
    for (const Case& c : cases) {
        const fs::path root = freshDir("spud-datadir");
        for (const char* d : c.data) makeDataFolder(root / d);
        fs::create_directories((root / c.exe).parent_path());
        std::ofstream(root / c.exe) << "";
        EXPECT_EQ(findDataDir(Options{}, root / c.exe), fs::weakly_canonical(root / c.expected))
            << c.what;
        fs::remove_all(root);
    }
}

TEST(DataDir, TheDataFlagWinsAndIsChecked) {
    const fs::path root = freshDir("spud-datadir-flag");
    makeDataFolder(root / "prefix/share/spudline");
    makeDataFolder(root / "mine");
    Options options;
    options.dataDir = (root / "mine").string();
    EXPECT_EQ(findDataDir(options, root / "prefix/bin/spudline"), root / "mine");
    options.dataDir = (root / "prefix").string();
    try {
        findDataDir(options, root / "prefix/bin/spudline");
        ADD_FAILURE() << "a --data folder without scenes/ was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--data: \"" + options.dataDir + "\""),
                  std::string::npos)
            << e.what();
    }
    fs::remove_all(root);
}

// The real program, copied into a prefix and started by its bare name from PATH, as a desktop
// entry starts it, from a working folder that holds no data: it must read the prefix's data.
TEST(DataDir, AnInstalledProgramStartedFromPathReadsItsPrefix) {
    const fs::path prefix = freshDir("spud-datadir-prefix");
    fs::create_directories(prefix / "bin");
    fs::copy_file(SPUD_BINARY, prefix / "bin" / "spudline");
    const fs::path data = prefix / "share" / "spudline";
    fs::create_directories(data);
    fs::create_directory_symlink(testing::gameDataDir() / "scenes", data / "scenes");
    fs::create_directory_symlink(testing::gameDataDir() / "assets", data / "assets");
    const testing::ProcessResult run = testing::runCommand(
        "cd / && PATH='" + (prefix / "bin").string() + "':\"$PATH\" spudline --check-scenes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene files in " + (data / "scenes").string() + "\n"),
              std::string::npos)
        << run.output;
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace spud
