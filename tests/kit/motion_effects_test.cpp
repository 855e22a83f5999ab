// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "kit/arrow_effects.h"
#include "kit/kit_fixture.h"
#include "kit/rotate_axix.h"
#include "kit/scroll_script.h"

namespace spud {
namespace {

using testing::Gesture;
using testing::Harness;
using testing::object;

constexpr int kEffectsScene = 23;
constexpr int kMotionsScene = 25;

enum class Channel { Position, Rotation, Scale };

Vec3 read(const GameObject& o, Channel channel) {
    switch (channel) {
        case Channel::Position:
            return o.position();
        case Channel::Rotation:
            return o.eulerAngles();
        case Channel::Scale:
            return o.localScale();
    }
    return Vec3(0.0f);
}

Vec2 onCircle(Vec2 centre, float radius, float degrees) {
    const float r = glm::radians(degrees);
    return centre + radius * Vec2(std::cos(r), std::sin(r));
}

TEST(RotateAxix, TheKnobFollowsTheFingerRoundMoreThanAFullTurn) {
    Harness h;
    ASSERT_TRUE(h.load(kEffectsScene));
    h.runFrames(1);
    GameObject& knob = object(h, "knob");
    const Vec2 centre(2.0f, -1.0f);
    Gesture finger(h);
    finger.press(knob, onCircle(centre, 0.5f, 0.0f));
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"123"});
    EXPECT_NEAR(knob.get<RotateAxix>()->baseAngle, 0.0f, 1e-3f);

    for (float angle = 15.0f; angle <= 540.0f; angle += 15.0f) {
        SCOPED_TRACE(::testing::Message() << "finger at " << angle << " degrees");
        finger.dragTo(onCircle(centre, 0.5f, angle));
        // One continuous turn: the angle is not folded back at a full circle.
        EXPECT_NEAR(knob.eulerAngles().z, angle, 1e-2f);
        // The grabbed point stays under the finger.
        const Vec3 grabbed = Vec3(knob.worldMatrix() * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
        const Vec2 at = onCircle(centre, 0.5f, angle);
        EXPECT_NEAR(grabbed.x, at.x, 1e-3f);
        EXPECT_NEAR(grabbed.y, at.y, 1e-3f);
    }
    finger.release();
    EXPECT_NEAR(knob.eulerAngles().z, 540.0f, 1e-2f) << "no release reaction";
}

TEST(RotateAxix, KeepsTheAngleBetweenTheGripAndTheKnob) {
    Harness h;
    ASSERT_TRUE(h.load(kEffectsScene));
    GameObject& knob = object(h, "knob");
    knob.setLocalEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
    h.runFrames(1);
    Gesture finger(h);
    finger.press(knob, onCircle(Vec2(2.0f, -1.0f), 0.4f, 90.0f));  // straight above the centre
    EXPECT_NEAR(knob.get<RotateAxix>()->baseAngle, 60.0f, 1e-3f);
    finger.dragTo(onCircle(Vec2(2.0f, -1.0f), 0.4f, 180.0f));
    EXPECT_NEAR(knob.eulerAngles().z, 120.0f, 1e-2f);
    finger.dragTo(onCircle(Vec2(2.0f, -1.0f), 0.4f, 60.0f));
    EXPECT_NEAR(knob.eulerAngles().z, 0.0f, 1e-2f);
}

TEST(ScrollScript, MovesAlongItsOwnAxesBySpeedTimesDirectionPerSecond) {
    Harness h;
    ASSERT_TRUE(h.load(kEffectsScene));
    const auto& plain = *object(h, "scroller").get<ScrollScript>();
    EXPECT_EQ(plain.speed, Vec2(3.0f, 0.0f));
    EXPECT_EQ(plain.direction, Vec2(-1.0f, 0.0f));
    h.runFrames(60);
    const Vec3 a = object(h, "scroller").position();
    EXPECT_NEAR(a.x, -3.0f, 1e-3f);
    EXPECT_NEAR(a.y, 0.0f, 1e-6f);
    // Turned a quarter to the left and mirrored: (2 * 1, 1 * -1) along its own axes is
    // (1, 2) in the world; the mirroring scale does not change the direction.
    const Vec3 b = object(h, "turned scroller").position();
    EXPECT_NEAR(b.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.y, 1.0f + 2.0f, 1e-3f);
}

// Where each effect's motion has its object at a given frame after the scene starts (the
// tweens it requests on start begin moving in the following frame).
TEST(MotionEffects, EachEffectSwingsPulsesOrTurnsAsRequested) {
    struct Sample {
        std::string object;
        long frame;
        Channel channel;
        Vec3 expected;
    };
    const Sample samples[] = {
        // Arrow bobs: 0.2 away in 0.5 s and back, z to 0.
        {"down", 30, Channel::Position, {-4.0f, 1.8f, 0.0f}},
        {"down", 60, Channel::Position, {-4.0f, 2.0f, 0.0f}},
        {"up", 30, Channel::Position, {-2.0f, 2.2f, 0.0f}},
        {"up", 60, Channel::Position, {-2.0f, 2.0f, 1.0f}},
        {"left", 30, Channel::Position, {0.2f, 2.0f, 0.0f}},
        {"right", 30, Channel::Position, {1.8f, 2.0f, 0.0f}},
        // Plant wobble: tilted to +5, then between -5 and +5 at 45 degrees a second.
        {"wobble", 0, Channel::Rotation, {0.0f, 0.0f, 5.0f}},
        {"wobble", 40, Channel::Rotation, {0.0f, 0.0f, -5.0f}},
        // Pulses.
        {"pulse", 30, Channel::Scale, {1.1f, 1.1f, 1.0f}},
        {"pulse", 60, Channel::Scale, {1.0f, 1.0f, 1.0f}},
        {"breathe", 12, Channel::Scale, {0.98f, 1.0f, 1.0f}},
        {"breathe", 24, Channel::Scale, {1.0f, 1.0f, 1.0f}},
        // Turning: the wheel goes through 720 degrees in 16 s and starts over from 0.
        {"wheel", 240, Channel::Rotation, {0.0f, 0.0f, -180.0f}},
        {"wheel", 961, Channel::Rotation, {0.0f, 0.0f, -0.75f}},
        {"deco", 0, Channel::Rotation, {0.0f, 0.0f, 5.0f}},
        {"deco", 60, Channel::Rotation, {0.0f, 0.0f, -15.0f}},
    };
    for (const Sample& s : samples) {
        Harness run;
        ASSERT_TRUE(run.load(kMotionsScene));
        run.runFrames(static_cast<int>(s.frame) + 1);
        const Vec3 v = read(object(run, s.object), s.channel);
        SCOPED_TRACE(::testing::Message() << s.object << " at frame " << s.frame);
        EXPECT_NEAR(v.x, s.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, s.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, s.expected.z, 1e-3f);
    }
}

TEST(MotionEffects, ASwingOutlivesTheEffectThatStartedIt) {
    Harness h;
    ASSERT_TRUE(h.load(kMotionsScene));
    h.runFrames(11);
    GameObject& left = object(h, "left");
    left.remove(*left.get<LeftArrowEffect>());
    h.runFrames(20);
    EXPECT_EQ(left.get<LeftArrowEffect>(), nullptr);
    EXPECT_NEAR(left.position().x, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace spud
