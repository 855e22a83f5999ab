// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

const std::string kBench =
    "--data " + testing::fixtureDir().string() + " --scene 4 --size 320x240 --bench-frames 6";

// The benchmark prints its figures, and its log holds one row per measured frame with the
// frame's times and pixel work.
TEST(FrameBenchmark, ReportsItsFiguresAndLogsEveryFrame) {
    const fs::path log =
        fs::temp_directory_path() / ("spud-bench-" + std::to_string(getpid()) + ".csv");
    const testing::ProcessResult run =
        testing::runSpudline(kBench + " --bench-log " + log.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* figure : {"first frame presented:", "frame time (update + draw): mean",
                               "mean / yardstick:", "p99 / mean:", "yardstick's own p99 / mean",
                               "peak resident memory:"})
        EXPECT_NE(run.output.find(figure), std::string::npos) << figure << "\n" << run.output;
    std::istringstream rows(testing::readFile(log));
    fs::remove(log);
    std::string header, row;
    std::getline(rows, header);
    EXPECT_EQ(header,
              "frame,step_ms,draw_ms,cleared_px,copied_px,blended_px,scaled_px,tinted_px,"
              "background_ms,page_faults,made_now,presented,rects");
    int frames = 0;
    while (std::getline(rows, row)) {
        std::vector<double> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(std::stod(cell));
        ASSERT_EQ(fields.size(), 13u) << row;
        EXPECT_EQ(fields[0], frames) << row;
        EXPECT_GT(fields[2], 0.0) << "a frame takes time to plan: " << row;
        // The fixture's sprites move every frame.
        EXPECT_EQ(fields[11], 1.0) << "presented: " << row;
        EXPECT_GT(fields[3] + fields[4] + fields[5], 0.0) << "a frame writes pixels: " << row;
        ++frames;
    }
    EXPECT_EQ(frames, 6);
}

// A log that cannot be written stops the run before any work, naming the file.
TEST(FrameBenchmark, ALogThatCannotBeWrittenFailsFirst) {
    const testing::ProcessResult run =
        testing::runSpudline(kBench + " --bench-log /nonexistent-dir/bench.csv");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--bench-log: cannot write \"/nonexistent-dir/bench.csv\""),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frame time"), std::string::npos) << run.output;
}

// The sweep script runs the benchmark for every scene and size asked for, a row for each; a run
// that fails is named with the binary's own complaint, and a wrong argument is refused before
// any run.
TEST(FrameBenchmark, TheSweepPrintsARowForEachPairAndNamesWhatFails) {
    const std::string sweep =
        "python3 " + (fs::path(SPUD_TEST_DIR) / ".." / "scripts" / "bench-sweep").string() +
        " --binary " + SPUD_BINARY + " --data " + testing::fixtureDir().string() +
        " --runs 2 --frames 3";
    struct Case {
        std::string args;
        int exitCode;
        std::vector<std::string> said;
    } cases[] = {
        {"--scenes 4 --sizes 320x240,160x120", 0, {"\n320x240        4 ", "\n160x120        4 "}},
        {"--scenes 99 --sizes 320x240", 1, {"--scene 99", "there is no scene 99"}},
        {"--scenes 4 --sizes 320", 2, {"\"320\" is not a size like 1920x1080"}},
        {"--scenes 4-2", 2, {"\"4-2\" runs backwards"}},
        {"--scenes 4 --backends software,vulkan", 2, {"\"vulkan\" is not a backend"}},
    };
    for (const Case& c : cases) {
        const testing::ProcessResult run = testing::runCommand(sweep + " " + c.args + " 2>&1");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        for (const std::string& text : c.said)
            EXPECT_NE(run.output.find(text), std::string::npos) << c.args << "\n" << run.output;
    }
}

// A frame draws only what changed since the last one (and one where nothing did is neither
// drawn nor presented): over a whole self-played game, from the menu through every stage and
// the finale to the start of a new round, each frame drawn so equals the same frame drawn
// whole, pixel for pixel. The run stops at the first frame that differs and names it.
TEST(FrameBenchmark, DrawingOnlyWhatChangedEqualsDrawingWholeOverAWholeGame) {
    const auto run = testing::runSpudline(
        "--data " + testing::gameDataDir().string() +
        " --autoplay --seed 6 --max-seconds 550 --bench-frames 100000 --size 640x360"
        " --check-changes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("changes checked: every frame drawn by its changes equals it"),
              std::string::npos)
        << run.output;
    // Most frames change only in part, and some not at all.
    long presented = 0, total = 0, partly = 0;
    const auto at = run.output.find("frames presented: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "frames presented: %ld of %ld, %ld", &presented,
                          &total, &partly),
              3);
    EXPECT_GT(total, 32000) << "the whole game, finale included";
    EXPECT_LT(presented, total);
    EXPECT_GT(partly * 2, total);
}

}  // namespace
}  // namespace spud
