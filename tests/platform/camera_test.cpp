// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/collision/collider.h"
#include "platform/data/fields.h"
#include "platform/input/button.h"
#include "platform/input/screen_anchor.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;

// A window size and the half extents of the view it must give. At 4:3 the width stays at 16/3 and
// the half height grows to 16/3 * 3/4 = 4; at 2340 by 1080 the height stays at 3 and the half
// width grows to 3 * 2340/1080 = 6.5.
struct Shape {
    const char* name;
    Viewport viewport;
    float halfWidth, halfHeight;
};

// 16:9 is the design view; wider screens show more width, taller ones more height.
const Shape kShapes[] = {
    {"16:9", {1280, 720}, 16.0f / 3.0f, 3.0f},
    {"4:3", {1024, 768}, 16.0f / 3.0f, 4.0f},
    {"19.5:9", {2340, 1080}, 6.5f, 3.0f},
};

TEST(Camera, TheViewShowsAtLeastTheDesignRectangle) {
    Harness h;
    Camera& camera = h.scene().create("Main Camera").add<Camera>();
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        // No camera position is set here, so the view is symmetric about zero. At 1280 by 720 it
        // is 10.67 by 6 units, which makes 120 pixels per unit along both axes.
        const ViewRect v = camera.view(s.viewport);
        EXPECT_NEAR(v.right, s.halfWidth, 1e-4);
        EXPECT_NEAR(v.left, -s.halfWidth, 1e-4);
        EXPECT_NEAR(v.top, s.halfHeight, 1e-4);
        EXPECT_NEAR(v.bottom, -s.halfHeight, 1e-4);
        // Square pixels.
        EXPECT_NEAR(s.viewport.width / (v.right - v.left), s.viewport.height / (v.top - v.bottom),
                    1e-3);
    }
}

TEST(Camera, ScreenAndWorldPointsRoundTripOnEveryScreenShape) {
    Harness h;
    GameObject& object = h.scene().create("Main Camera");
    Camera& camera = object.add<Camera>();
    for (Vec3 position : {Vec3(0, 0, -10), Vec3(4.8f, -1.5f, -10)}) {
        object.setPosition(position);
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(std::string(s.name) + " camera x " + std::to_string(position.x));
            const float w = static_cast<float>(s.viewport.width),
                        ht = static_cast<float>(s.viewport.height);
            // The screen's top-left corner is the view's top-left; its centre is the camera.
            const Vec3 topLeft = camera.screenToWorld(Vec3(0, 0, 0), s.viewport);
            // Screen y grows downwards and world y upwards, so the top edge adds the half height.
            // With the camera at (4.8, -1.5) and a 16:9 window, pixel (0, 0) is the world point
            // (-0.533, 1.5).
            EXPECT_NEAR(topLeft.x, position.x - s.halfWidth, 1e-4);
            EXPECT_NEAR(topLeft.y, position.y + s.halfHeight, 1e-4);
            // The result lies on the z = 0 plane although the camera itself stands at z = -10.
            EXPECT_EQ(topLeft.z, 0.0f);
            const Vec3 centre = camera.screenToWorld(Vec3(w / 2, ht / 2, 0), s.viewport);
            EXPECT_NEAR(centre.x, position.x, 1e-4);
            EXPECT_NEAR(centre.y, position.y, 1e-4);
            for (Vec2 screen :
                 {Vec2(0, 0), Vec2(w, ht), Vec2(w * 0.3f, ht * 0.8f), Vec2(17, 401)}) {
                const Vec3 world = camera.screenToWorld(Vec3(screen, 0), s.viewport);
                const Vec3 back = camera.worldToScreen(world, s.viewport);
                // This tolerance is in pixels and the one further down in world units. At 120
                // pixels per unit, 1e-4 units is about 0.012 pixels, so the two are about equally
                // strict.
                EXPECT_NEAR(back.x, screen.x, 1e-2);
                EXPECT_NEAR(back.y, screen.y, 1e-2);
            }
            for (Vec2 world : {Vec2(0, 0), Vec2(-5.3f, 2.9f), Vec2(3.1f, -0.4f)}) {
                // The depth of 7 must have no influence: the same x and y have to come back.
                const Vec3 screen = camera.worldToScreen(Vec3(world, 7), s.viewport);
                const Vec3 back = camera.screenToWorld(screen, s.viewport);
                EXPECT_NEAR(back.x, world.x, 1e-4);
                EXPECT_NEAR(back.y, world.y, 1e-4);
            }
        }
    }
}

struct Framed {
    const char* name;
    Viewport viewport;
    // The part of the window that shows the scene, in pixels. At 2560 by 1080 the width is cut to
    // 1080 * 2.2 = 2376, leaving (2560 - 2376) / 2 = 92 on each side. At 720 by 1280 the height is
    // cut to 720 * 3/4 = 540, leaving 370 above and below.
    PixelRect picture;
    float halfWidth, halfHeight;
};

// Between 4:3 and 2.2:1 the picture is the whole window; beyond, it keeps the nearest of the
// two shapes in the window's middle and the rest is bars.
const Framed kFramed[] = {
    {"16:9", {1280, 720}, {0, 0, 1280, 720}, 16.0f / 3.0f, 3.0f},
    {"4:3", {1024, 768}, {0, 0, 1024, 768}, 16.0f / 3.0f, 4.0f},
    {"2.2:1", {2200, 1000}, {0, 0, 2200, 1000}, 6.6f, 3.0f},
    {"21:9 monitor", {2560, 1080}, {92, 0, 2376, 1080}, 6.6f, 3.0f},
    {"32:9 monitor", {3840, 1080}, {732, 0, 2376, 1080}, 6.6f, 3.0f},
    {"portrait phone", {720, 1280}, {0, 370, 720, 540}, 16.0f / 3.0f, 4.0f},
    {"square", {1000, 1000}, {0, 125, 1000, 750}, 16.0f / 3.0f, 4.0f},
};

TEST(Camera, BeyondTheAllowedShapesThePictureKeepsTheNearestAndTheRestIsBars) {
    Harness h;
    GameObject& object = h.scene().create("Main Camera");
    object.setPosition(Vec3(1.5f, -0.5f, -10));
    Camera& camera = object.add<Camera>();
    for (const Framed& f : kFramed) {
        SCOPED_TRACE(f.name);
        const PixelRect pic = Camera::picture(f.viewport);
        EXPECT_EQ(pic.x, f.picture.x);
        EXPECT_EQ(pic.y, f.picture.y);
        EXPECT_EQ(pic.width, f.picture.width);
        EXPECT_EQ(pic.height, f.picture.height);
        // The view belongs to the picture, not the window: both wide monitors give a half width of
        // 3 * 2.2 = 6.6.
        const ViewRect v = camera.view(f.viewport);
        EXPECT_NEAR(v.right, f.halfWidth, 1e-3);
        EXPECT_NEAR(v.top, f.halfHeight, 1e-3);
        // The picture's corners are the view's corners; the bars lie beyond them.
        const Vec3 topLeft = camera.screenToWorld(Vec3(pic.x, pic.y, 0), f.viewport);
        EXPECT_NEAR(topLeft.x, 1.5f - f.halfWidth, 1e-3);
        EXPECT_NEAR(topLeft.y, -0.5f + f.halfHeight, 1e-3);
        const Vec3 bottomRight =
            camera.screenToWorld(Vec3(pic.x + pic.width, pic.y + pic.height, 0), f.viewport);
        EXPECT_NEAR(bottomRight.x, 1.5f + f.halfWidth, 1e-3);
        EXPECT_NEAR(bottomRight.y, -0.5f - f.halfHeight, 1e-3);
        // Both directions must account for the picture's offset; if only one did, the point would
        // come back shifted.
        const Vec3 back = camera.worldToScreen(Vec3(2.0f, 1.0f, 0), f.viewport);
        const Vec3 again = camera.screenToWorld(back, f.viewport);
        EXPECT_NEAR(again.x, 2.0f, 1e-4);
        EXPECT_NEAR(again.y, 1.0f, 1e-4);
        const bool bars = pic.width < f.viewport.width || pic.height < f.viewport.height;
        // Pixel (1, 1) falls in a bar whenever there is one, since the narrowest in the table is
        // 92 pixels wide. The window's middle is inside the picture in each case.
        EXPECT_EQ(pic.contains(Vec2(1, 1)), !bars);
        EXPECT_TRUE(pic.contains(Vec2(f.viewport.width / 2.0f, f.viewport.height / 2.0f)));
    }
}

TEST(Camera, TheEngineConvertsThroughTheScenesCameraAsItMoves) {
    Harness h{testing::fixtureDir(), 1, testing::TestController::registerIn};
    ASSERT_TRUE(h.load(0));
    ASSERT_NE(h.engine().camera(), nullptr);
    const Vec3 before = h.engine().screenToWorld(Vec3(640, 360, 0));
    EXPECT_NEAR(before.x, 0, 1e-4);
    h.scene().find("Main Camera")->setPosition(Vec3(4.8f, 0, -10));
    // No frame runs between moving the camera and converting, so the engine has to use the
    // camera's current position and not one kept from the last frame.
    const Vec3 after = h.engine().screenToWorld(Vec3(640, 360, 0));
    EXPECT_NEAR(after.x, 4.8, 1e-4);
    EXPECT_NEAR(h.engine().worldToScreen(Vec3(4.8f, 0, 0)).x, 640, 1e-2);
}

TEST(Camera, AScreenAnchoredButtonStaysInItsCornerAndTakesTaps) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Harness h{testing::fixtureDir(), 1, testing::TestController::registerIn};
        ASSERT_TRUE(h.load(0));
        h.engine().setViewport(s.viewport);
        // Moving the camera off the origin tells an anchor that follows the view from one that
        // merely uses fixed world coordinates.
        h.scene().find("Main Camera")->setPosition(Vec3(2, 1, -10));
        GameObject& policy = h.scene().create("PrivacyPolicies");
        // Anchor (1, 0) is the bottom-right corner, and the offset moves half a unit left and up.
        // For 16:9 that gives x = 2 + 5.333 - 0.5 = 6.833 and y = 1 - 3 + 0.5 = -1.5.
        nlohmann::json anchor = {{"anchor", {1, 0}}, {"offset", {-0.5, 0.5}}};
        FieldReader anchorFields(anchor, "test");
        policy.add<ScreenAnchor>().configure(anchorFields);
        policy.add<BoxCollider>().setSize({0.8f, 0.8f});
        nlohmann::json button = {{"step", "ping"}};
        FieldReader buttonFields(button, "test");
        policy.add<Button>().configure(buttonFields);
        // The anchor gets a frame to place the object before its position is read and the tap is
        // aimed.
        h.runFrames(1);
        EXPECT_NEAR(policy.position().x, 2 + s.halfWidth - 0.5f, 1e-4);
        EXPECT_NEAR(policy.position().y, 1 - s.halfHeight + 0.5f, 1e-4);
        // Half a unit in from the bottom-right corner of the screen, in pixels.
        const float ppu = s.viewport.height / (2 * s.halfHeight);
        // The tap is worked out in pixels without the camera's conversion, so it checks the
        // placement independently. At 1280 by 720 there are 120 pixels per unit, which puts it at
        // (1220, 660).
        h.engine().pointer().fingerDown(
            Vec2(s.viewport.width - 0.5f * ppu, s.viewport.height - 0.5f * ppu));
        h.runFrames(1);
        EXPECT_EQ(h.logLines(), std::vector<std::string>{"ping"});
    }
}

}  // namespace
}  // namespace spud
