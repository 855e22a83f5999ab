// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/harness.h"
#include "support/picture.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::near;
using testing::Picture;
using testing::Rgb;

constexpr Rgb kSky{135, 206, 235};
constexpr Rgb kRed{224, 48, 48};
constexpr Rgb kGreen{32, 160, 64};
constexpr Rgb kYellow{240, 208, 32};
constexpr Rgb kHalfBlueOnSky{84, 135, 230};  // #2040e0 at alpha 0.5 over the sky
constexpr Rgb kMagenta{208, 32, 192};
constexpr Rgb kCyan{32, 208, 208};
constexpr Rgb kOrange{240, 128, 32};
constexpr Rgb kDark{48, 32, 16};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPurple{128, 0, 255};

// An unseen window for the window-mode tests: the offscreen driver, asked for explicitly, with
// the software renderer (GL drivers keep allocations past exit that the leak checker reports).
class UnseenWindow {
  public:
    UnseenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    ~UnseenWindow() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    UnseenWindow(const UnseenWindow&) = delete;
    UnseenWindow& operator=(const UnseenWindow&) = delete;
};

// The drawing backends: SDL's software renderer (offscreen runs take it), and the GPU one
// through SDL's OpenGL renderer (Mesa's llvmpipe will do where there is no GPU). The GL
// driver's own allocations outlive the run, so the leak checker is not asked about them.
enum class Backend { Software, Gpu };
std::string backendPrefix(Backend backend) {
    return backend == Backend::Gpu ? "SDL_RENDER_DRIVER=opengl ASAN_OPTIONS=detect_leaks=0 " : "";
}
const char* nameOf(Backend backend) {
    return backend == Backend::Gpu ? "gpu" : "software";
}

// Why the GPU backend cannot be tried here, or nothing when it can.
std::optional<std::string> gpuUnavailable() {
    static const std::optional<std::string> why = []() -> std::optional<std::string> {
        const auto run = testing::runCommand(backendPrefix(Backend::Gpu) + SPUD_BINARY +
                                             " --data " + testing::fixtureDir().string() +
                                             " --scene 3 --bench-frames 1 --size 64x64");
        if (run.exitCode == 0 && run.output.find("backend gpu") != std::string::npos)
            return std::nullopt;
        return "no OpenGL renderer can be made here (SDL_RENDER_DRIVER=opengl with the "
               "offscreen video driver): " +
               run.output.substr(0, run.output.find('\n'));
    }();
    return why;
}

// A screenshot of `scene` at `at` seconds through `backend`; empty when the run failed.
fs::path screenshot(Backend backend, const std::string& size, int scene, const char* at,
                    const fs::path& data = testing::fixtureDir()) {
    const fs::path dir =
        fs::temp_directory_path() / ("spud_render_" + size + "_" + nameOf(backend) + "_" +
                                     std::to_string(scene) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string name = "scene" + std::to_string(scene) + "_" + at + "s.png";
    const auto run = testing::runCommand(
        backendPrefix(backend) + SPUD_BINARY + " --data " + data.string() + " --screenshot " +
        dir.string() + " --scene " + std::to_string(scene) + " --at " + at + " --size " + size);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(name), std::string::npos) << run.output;
    return dir / name;
}

struct RenderCase {
    const char* size;
    Backend backend;
};
class RenderFixture : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderFixture, EverySpriteIsWhereItsTransformPutsIt) {
    if (GetParam().backend == Backend::Gpu)
        if (const auto why = gpuUnavailable()) GTEST_SKIP() << *why;
    const fs::path file = screenshot(GetParam().backend, GetParam().size, 3, "0.5");
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded()) << file;
    struct Probe {
        const char* what;
        float x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {"sky around everything", 0.0f, 0.3f, kSky},
        // Bar 2 x 0.4 at (-4, 1.5) turned 45 degrees counter-clockwise.
        {"rotated: up-right end", -4.0f + 0.6f, 1.5f + 0.6f, kRed},
        {"rotated: down-left end", -4.0f - 0.6f, 1.5f - 0.6f, kRed},
        {"rotated: where the unturned bar would be", -4.0f + 0.75f, 1.5f, kSky},
        // The same bar turned a quarter: upright, as long as before.
        {"quarter turn: top end", 4.6f, 0.85f, kRed},
        {"quarter turn: bottom end", 4.6f, -0.85f, kRed},
        {"quarter turn: where the unturned bar would be", 4.6f - 0.8f, 0.0f, kSky},
        // Green left, yellow right, mirrored by scale x -1.
        {"mirrored: left shows the right half", -1.5f - 0.4f, 1.5f, kYellow},
        {"mirrored: right shows the left half", -1.5f + 0.4f, 1.5f, kGreen},
        // The same halves, 1.6 x 0.4, mirrored by flipX and turned 30 degrees anticlockwise
        // at (0.8, 0): drawn by the software renderer's own sampler.
        {"turned mirror: up-right shows the left half", 0.8f + 0.4f * 0.866f, 0.2f, kGreen},
        {"turned mirror: down-left shows the right half", 0.8f - 0.4f * 0.866f, -0.2f, kYellow},
        {"turned mirror: where the unturned one would end", 0.8f + 0.75f, 0.0f, kSky},
        {"half-transparent: blended with the sky", 1.0f, 1.5f, kHalfBlueOnSky},
        {"half-transparent: nothing past its edge", 1.0f + 0.7f, 1.5f, kSky},
        // Magenta top, cyan bottom, 1.6 high, turned 120 degrees about x: half as high, upside
        // down.
        {"x-flipped: top shows the bottom colour", 3.5f, 1.5f + 0.2f, kCyan},
        {"x-flipped: bottom shows the top colour", 3.5f, 1.5f - 0.2f, kMagenta},
        {"x-flipped: foreshortened to half height", 3.5f, 1.5f + 0.6f, kSky},
        // Three 1 x 1 tiles from x = -4.5 with a dark dot in each centre, the third partly
        // under a white square of a higher sorting order listed earlier in the scene.
        {"tiled: first dot", -4.0f, -1.2f, kDark},
        {"tiled: second dot", -3.0f, -1.2f, kDark},
        {"tiled: between dots", -3.5f, -1.2f, kOrange},
        {"tiled: tile edge", -4.45f, -0.75f, kOrange},
        {"tiled: no seam where two tiles meet", -3.504f, -0.8f, kOrange},
        {"tiled: third dot beside the cover", -2.12f, -1.2f, kDark},
        {"order: cover in front of the tiles", -1.75f, -1.2f, kWhite},
        {"tiled: nothing past its end", -1.3f, -1.2f, kSky},
        {"tiled: nothing above", -3.0f, -0.55f, kSky},
    };
    for (const Probe& p : probes) {
        const Rgb got = picture.at(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected))
            << GetParam().size << " " << nameOf(GetParam().backend) << ": " << p.what << ": got "
            << got.r << "," << got.g << "," << got.b;
    }
    // Burst of 40 dots from (2.5, -1.2) at 0.3 to 0.8 units a second, 0.2 across, seen at 0.5 s.
    EXPECT_GT(picture.count(kPurple, 2.5f, -1.2f, 0.6f, 0.6f), 100) << "particle burst";
    EXPECT_EQ(picture.count(kPurple, 2.5f, -1.2f, 0.9f, 0.9f, 0.65f), 0)
        << "particles beyond their reach";
    // "Spud Line", 0.6 high, centred at (0, -2.5).
    EXPECT_GT(picture.count(kDark, 0.0f, -2.5f, 1.2f, 0.3f), 200) << "text";
    EXPECT_EQ(picture.count(kDark, 0.0f, -1.9f, 1.5f, 0.15f), 0) << "text stays on its line";
    EXPECT_EQ(picture.count(kDark, -2.4f, -2.5f, 0.3f, 0.3f), 0) << "text is centred";
}

INSTANTIATE_TEST_SUITE_P(SizesAndBackends, RenderFixture,
                         ::testing::Values(RenderCase{"1280x720", Backend::Software},
                                           RenderCase{"2048x1536", Backend::Software},
                                           RenderCase{"1280x720", Backend::Gpu},
                                           RenderCase{"2048x1536", Backend::Gpu}),
                         [](const auto& info) {
                             return std::string(nameOf(info.param.backend)) + "_" +
                                    (info.param.size[0] == '1' ? "720p" : "1536p");
                         });

// The GPU backend draws what the software one draws: the same picture but for the edges of
// what the two fill differently (turned art as triangles there, as turned rasters here; their
// filters' rounding). At most 1% of the pixels may differ by more than 16 of 255 in a channel.
// Real scenes with turned, mirrored, faded, tiled and big art, and the render fixture.
TEST(Backends, TheGpuBackendDrawsWhatTheSoftwareOneDraws) {
    if (const auto why = gpuUnavailable()) GTEST_SKIP() << *why;
    struct Case {
        int scene;
        const char* at;
        bool fixture;
    };
    for (const Case c : {Case{3, "0.5", true}, Case{0, "2", false}, Case{2, "2", false},
                         Case{5, "2", false}, Case{10, "2", false}}) {
        const fs::path data = c.fixture ? testing::fixtureDir() : testing::gameDataDir();
        const Picture software(screenshot(Backend::Software, "1280x720", c.scene, c.at, data));
        const Picture gpu(screenshot(Backend::Gpu, "1280x720", c.scene, c.at, data));
        ASSERT_TRUE(software.loaded() && gpu.loaded()) << "scene " << c.scene;
        ASSERT_EQ(software.width(), gpu.width());
        ASSERT_EQ(software.height(), gpu.height());
        long differing = 0;
        for (int y = 0; y < software.height(); ++y)
            for (int x = 0; x < software.width(); ++x) {
                const Rgb a = software.pixel(x, y), b = gpu.pixel(x, y);
                if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 16)
                    ++differing;
            }
        const long total = static_cast<long>(software.width()) * software.height();
        EXPECT_LE(differing * 100, total)
            << "scene " << c.scene << " at " << c.at << " s: " << differing << " of " << total
            << " pixels differ";
    }
}

TEST(Screenshots, NameTheFilesBySceneAndTime) {
    const fs::path dir = fs::temp_directory_path() / ("spud_shots_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const auto run =
        testing::runSpudline("--data " + testing::fixtureDir().string() + " --screenshot " +
                             dir.string() + " --scene 3 --at 1,0,0.25 --size 320x180");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"scene3_0s.png", "scene3_0.25s.png", "scene3_1s.png"})
        EXPECT_TRUE(fs::exists(dir / name)) << name << "\n" << run.output;
    fs::remove_all(dir);
}

TEST(Screenshots, ATimeAfterTheRunEndsFailsClearly) {
    const fs::path dir = fs::temp_directory_path() / ("spud_late_" + std::to_string(getpid()));
    const auto run =
        testing::runSpudline("--data " + testing::fixtureDir().string() + " --screenshot " +
                             dir.string() + " --scene 3 --at 2 --max-seconds 1 --size 320x180");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("before the picture at 2 s"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "scene3_2s.png"));
    fs::remove_all(dir);
}

TEST(WindowMode, WithoutADisplayNamesTheWaysToRunWithoutOne) {
    // Meaningful only where no display is set, as in the test environment.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "a display or a video driver is set";
    // The bound only matters if a window did open after all.
    const auto run = testing::runSpudline("--data " + testing::fixtureDir().string() +
                                          " --scene 3 --max-seconds 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
}

TEST(WindowMode, RunsTheGameLoopInAWindowUntilTheRunBound) {
    // SDL_VIDEODRIVER=offscreen asks for an unseen window explicitly, which the window mode
    // accepts; the loop runs in real time, so the bound is short.
    const auto run = [] {
        const UnseenWindow unseen;
        return testing::runSpudline("--data " + testing::fixtureDir().string() +
                                    " --scene 2 --max-seconds 0.25 --trace -");
    }();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(R"("ev":"scene_load")"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(R"("ev":"sound")"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(R"("ev":"particles")"), std::string::npos) << run.output;
}

TEST(WindowMode, WithoutAnAudioDeviceRunsSilentWithOneLineSayingSo) {
    const UnseenWindow unseen;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const auto run = testing::runSpudline("--data " + testing::fixtureDir().string() +
                                          " --scene 3 --max-seconds 0.1");
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("playing without sound"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
}  // namespace spud
