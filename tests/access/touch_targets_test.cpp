// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every button and every draggable item is big enough for a small finger: at least 9 mm across
// on a 10-inch 16:10 tablet showing the game at 1280x800.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "platform/collision/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/scene_loader.h"
#include "platform/input/pointer_input.h"
#include "support/harness.h"

namespace spud {
namespace {

constexpr int kLoading = 1;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr double kDiagonalInches = 10.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kSmallestMillimetres = 9.0;

double pixelsPerMillimetre() {
    return std::hypot(kWidth, kHeight) / kDiagonalInches / kMillimetresPerInch;
}

// The narrower of the collider's two sides on the screen, in pixels.
double narrowSidePixels(const Engine& engine, const BoxCollider& box) {
    const auto corners = box.worldCorners();
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 s = engine.worldToScreen(Vec3(corners[i].x, corners[i].y, 0.0f));
        screen[i] = Vec2(s.x, s.y);
    }
    auto length = [](Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The box's height across its width (a parallelogram's narrow extent), for either side.
    const double a = length(screen[0], screen[1]);
    const double b = length(screen[1], screen[2]);
    const double cross = std::abs((screen[1].x - screen[0].x) * (screen[2].y - screen[1].y) -
                                  (screen[1].y - screen[0].y) * (screen[2].x - screen[1].x));
    if (a <= 0 || b <= 0) return 0.0;
    return std::min(cross / a, cross / b);
}

// The full size each pressable object reaches in the picture while the child plays: the
// largest narrow side seen, so that an object still growing into place is judged at rest.
using Sizes = std::map<std::pair<int, std::string>, double>;

void measure(Engine& engine, Sizes& sizes) {
    for (GameObject* object : engine.scene().objects()) {
        if (!PointerInput::takesPresses(*object)) continue;
        const BoxCollider* box = liveColliderOf(*object);
        if (!box) continue;
        const Vec3 p = object->position();
        const Vec3 s = engine.worldToScreen(Vec3(p.x, p.y, 0.0f));
        if (!engine.onPicture(Vec2(s.x, s.y))) continue;  // parked off stage
        double& best = sizes[{engine.scene().index(), object->name()}];
        best = std::max(best, narrowSidePixels(engine, *box));
    }
}

TEST(TouchTargets, NineMillimetresOnATenInchTabletIsAbout53Pixels) {
    EXPECT_NEAR(pixelsPerMillimetre(), 5.94, 0.01);
    EXPECT_NEAR(kSmallestMillimetres * pixelsPerMillimetre(), 53.5, 0.1);
}

TEST(TouchTargets, EveryButtonAndItemOfAWholeGameIsAtLeastNineMillimetres) {
    const std::vector<int> chain = testing::playChain();
    ASSERT_FALSE(chain.empty());
    testing::Harness h(testing::gameDataDir(), 6);
    Engine& engine = h.engine();
    engine.setViewport(Viewport{kWidth, kHeight});
    Autoplay child(AutoplaySettings{6, 0.0, FinaleChoice::Home});
    ASSERT_TRUE(h.load(chain.front()));
    int loads = 1;
    engine.trace().addListener([&](const TraceEvent& e) {
        if (e["ev"] == "scene_load") ++loads;
    });
    Sizes sizes;
    const bool finished = testing::driveUntil(
        engine, child,
        [&] {
            measure(engine, sizes);
            return loads > static_cast<int>(chain.size());
        },
        1800.0);
    ASSERT_TRUE(finished) << "the child got stuck in scene " << engine.scene().index();

    // Every scene but the loading one (it plays by itself) has something to press.
    std::set<int> scenesSeen;
    for (const auto& [key, size] : sizes) scenesSeen.insert(key.first);
    for (int scene : chain)
        if (scene != kLoading) {
            EXPECT_TRUE(scenesSeen.count(scene)) << "scene " << scene;
        }

    const double smallest = kSmallestMillimetres * pixelsPerMillimetre();
    std::ostringstream table;
    for (const auto& [key, size] : sizes) {
        table << "scene " << key.first << " " << key.second << ": " << std::round(size) << " px\n";
        EXPECT_GE(size, smallest) << "scene " << key.first << ", \"" << key.second << "\" is "
                                  << size << " px across (" << size / pixelsPerMillimetre()
                                  << " mm)";
    }
    std::cout << table.str();
}

// What the self-playing child never opens (the exit dialog, the grown-ups' gate): every object
// of every scene file, and of the gate, that carries a pointer handler, at its size in the file.
TEST(TouchTargets, EveryPressableObjectInTheSceneFilesIsAtLeastNineMillimetres) {
    const double smallest = kSmallestMillimetres * pixelsPerMillimetre();
    int measured = 0;
    for (int scene : testing::playChain()) {
        testing::Harness h(testing::gameDataDir(), 1);
        Engine& engine = h.engine();
        engine.setViewport(Viewport{kWidth, kHeight});
        ASSERT_TRUE(h.load(scene));
        if (scene == 0) {
            ASSERT_FALSE(engine.addPiece("gate").empty());
        }
        h.runFrames(1);
        for (GameObject* object : engine.scene().objects()) {
            const bool handles =
                std::any_of(object->components().begin(), object->components().end(),
                            [](const auto& c) { return c->handlesPointer(); });
            const BoxCollider* box = object->get<BoxCollider>();
            if (!handles || !box) continue;
            const double size = narrowSidePixels(engine, *box);
            // Objects that grow into place from nothing are measured at rest while played.
            if (size == 0.0) continue;
            ++measured;
            std::cout << "scene " << scene << " " << object->name() << ": " << std::round(size)
                      << " px\n";
            EXPECT_GE(size, smallest) << "scene " << scene << ", \"" << object->name() << "\" is "
                                      << size << " px across";
        }
    }
    EXPECT_GT(measured, 0);
}

}  // namespace
}  // namespace spud
