// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the scenes park off stage (the exit dialog, "next" before the tail) is never seen or
// touched, whatever the window's shape: a tap where it would show if the view grew without
// limit lands on the bars and reaches nothing.
#include <gtest/gtest.h>

#include <string>

#include "frame/frame_play.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"

namespace spud {
namespace {

using testing::Harness;

// Where a world point would be on a screen of this size if the view grew to any shape.
Vec2 unboundedScreenPoint(Vec2 world, Viewport viewport) {
    const float aspect = static_cast<float>(viewport.width) / viewport.height;
    float halfH = 3.0f, halfW = 3.0f * Camera::kDesignAspect;
    if (aspect >= Camera::kDesignAspect)
        halfW = halfH * aspect;
    else
        halfH = halfW / aspect;
    const float ppu = viewport.height / (2 * halfH);
    return Vec2((world.x + halfW) * ppu, (halfH - world.y) * ppu);
}

struct ParkedCase {
    const char* what;
    int scene;
    const char* object;
    Viewport viewport;
    double at;  // seconds into the scene
};

const ParkedCase kParked[] = {
    {"the exit dialog's yes on a 32:9 monitor", 0, "yes", {3840, 1080}, 1.0},
    {"stage 1's next in a portrait window", 2, "next", {720, 1280}, 1.0},
};

TEST(OffStage, ATapWhereAParkedButtonWouldShowReachesNothing) {
    for (const ParkedCase& c : kParked) {
        SCOPED_TRACE(c.what);
        Harness h{testing::gameDataDir()};
        ASSERT_TRUE(h.load(c.scene));
        h.engine().setViewport(c.viewport);
        h.runSeconds(c.at);
        const GameObject* parked = h.scene().find(c.object);
        ASSERT_NE(parked, nullptr);
        const BoxCollider* box = parked->get<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Aim inside the button's box, at its corner nearest the screen's middle.
        const Vec2 centre = Vec2(parked->position()) + box->offset();
        const Vec2 inward = glm::sign(-centre) * (box->size() * 0.4f);
        const Vec2 screen = unboundedScreenPoint(centre + inward, c.viewport);
        ASSERT_GE(screen.x, 0.0f);
        ASSERT_LT(screen.x, static_cast<float>(c.viewport.width));
        ASSERT_GE(screen.y, 0.0f);
        ASSERT_LT(screen.y, static_cast<float>(c.viewport.height));
        EXPECT_FALSE(h.engine().onPicture(screen)) << "the point is on the bars";

        const std::size_t stepsBefore = h.stepNames().size();
        h.engine().pointer().fingerDown(screen);
        h.runFrames(1);
        h.engine().pointer().fingerUp();
        h.runSeconds(0.5);
        const auto presses = h.eventsOf("press");
        ASSERT_FALSE(presses.empty());
        EXPECT_TRUE(presses.back()["object"].is_null());
        EXPECT_FALSE(h.engine().quitRequested());
        EXPECT_EQ(testing::currentScene(h), c.scene);
        for (std::size_t i = stepsBefore; i < h.stepNames().size(); ++i)
            EXPECT_NE(h.stepNames()[i], c.scene == 0 ? "yes" : "play");
    }
}

}  // namespace
}  // namespace spud
