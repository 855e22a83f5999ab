// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every scene at the window shapes parents and children meet (4:3, 16:10, 16:9, a 21:9 monitor,
// a phone held upright), rendered by the real front end: between 4:3 and 2.2:1 the picture
// fills the window; beyond, the picture keeps the nearest allowed shape and the rest is bars.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/render/camera.h"
#include "support/harness.h"
#include "support/picture.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace spud {
namespace {

using testing::near;
using testing::Picture;
using testing::Rgb;

bool same(Rgb a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The light blue of the sky art and of the scenes' camera backgrounds.
bool skyBlue(Rgb c) {
    return c.b > 200 && c.b - c.r > 40;
}

// Scene indices with a scene file in the game's data.
std::set<int> scenesThatExist() {
    std::set<int> out;
    for (const auto& entry : fs::directory_iterator(testing::gameDataDir() / "scenes")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.empty() && std::isdigit(name[0]))
            out.insert(std::atoi(name.c_str()));
    }
    return out;
}

// The scenes whose ground is drawn to reach the bottom of the tallest view.
const std::set<int> kGroundToTheBottom = {0, 1, 2, 10};

struct WindowShape {
    const char* name;
    int width, height;
};

class WindowShapes : public ::testing::TestWithParam<WindowShape> {};

TEST_P(WindowShapes, EverySceneIsAFinishedPictureWithCalmBarsBeyondTheAllowedShapes) {
    const WindowShape shape = GetParam();
    const Viewport viewport{shape.width, shape.height};
    const PixelRect pic = Camera::picture(viewport);
    const glm::u8vec4 bars = Camera().bars();
    const fs::path dir = fs::temp_directory_path() / ("spud_shapes_" + std::string(shape.name) +
                                                      "_" + std::to_string(getpid()));
    for (int scene : scenesThatExist()) {
        SCOPED_TRACE("scene " + std::to_string(scene) + " at " + shape.name);
        fs::remove_all(dir);
        const auto run = testing::runSpudline(
            "--screenshot " + dir.string() + " --scene " + std::to_string(scene) +
            " --at 1 --size " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Picture shot(dir / ("scene" + std::to_string(scene) + "_1s.png"));
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), shape.width);
        // Bars: everything outside the picture, and nothing inside it.
        int barPixels = 0, wrong = 0;
        for (int y = 0; y < shape.height; y += 7)
            for (int x = 0; x < shape.width; x += 7) {
                const bool inside = pic.contains(Vec2(x + 0.5f, y + 0.5f));
                const bool bar = same(shot.pixel(x, y), bars);
                // Outside the picture every pixel is bar (inside, the art's ink outlines share
                // the bar colour, so only the picture's corners are checked below).
                barPixels += !inside;
                if (!inside && !bar) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels outside the picture that are not bars";
        const bool allowed =
            shape.width * 3 >= shape.height * 4 && shape.width * 10 <= shape.height * 22;
        EXPECT_EQ(barPixels == 0, allowed);
        // The picture's own corners are drawn art, not bars. Art may have an ink outline right
        // at a corner, so a small block there must hold some colour other than the bars'.
        constexpr int kCornerBlock = 12;
        for (const auto& [cx, cy] :
             {std::pair{pic.x, pic.y},
              std::pair{pic.x + pic.width - kCornerBlock, pic.y + pic.height - kCornerBlock}}) {
            int art = 0;
            for (int y = cy; y < cy + kCornerBlock; ++y)
                for (int x = cx; x < cx + kCornerBlock; ++x) art += !same(shot.pixel(x, y), bars);
            EXPECT_GT(art, 0) << "picture corner " << cx << "," << cy << " is all bar colour";
        }
        if (kGroundToTheBottom.count(scene)) {
            int sky = 0;
            const int y = pic.y + pic.height - 2;
            for (int x = pic.x; x < pic.x + pic.width; x += 8) sky += skyBlue(shot.pixel(x, y));
            EXPECT_EQ(sky, 0) << "sky shows under the ground";
        }
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShapes,
                         ::testing::Values(WindowShape{"4to3", 1024, 768},
                                           WindowShape{"16to10", 1280, 800},
                                           WindowShape{"16to9", 1920, 1080},
                                           WindowShape{"21to9", 2560, 1080},
                                           WindowShape{"portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spud
