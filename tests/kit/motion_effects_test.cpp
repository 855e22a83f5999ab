#include <gtest/gtest.h>

#include <cmath>

#include "kit/kit_fixture.h"
#include "kit/rotate_axix.h"
#include "kit/scroll_script.h"

namespace spud {
namespace {

using testing::Gesture;
using testing::Harness;
using testing::object;

constexpr int kEffectsScene = 23;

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

}  // namespace
}  // namespace spud
