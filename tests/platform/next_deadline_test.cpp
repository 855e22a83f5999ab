// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "frame/sequence.h"
#include "platform/core/game_object.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;
using testing::TestController;

constexpr double kFrame = Engine::kFrameTime;
constexpr double kNever = INFINITY;
constexpr double kNext = -1.0;  // the next frame's time

TestController& controllerOf(Harness& h) {
    return *h.scene().find("controller")->get<TestController>();
}

// What the engine says the next frame that may change anything is, for each kind of thing that
// moves or waits. Each case starts on the fixture scene after its first frames (the load and
// the starts are done) and sets something up between frames, as a step of the last frame would.
TEST(NextDeadline, EachThingThatMovesOrWaitsSetsIt) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> setUp;
        int framesAfter;  // frames run after the set-up, before asking
        double expected;  // game seconds after the set-up; kNext or kNever
    };
    const Case cases[] = {
        {"a scene at rest waits for input", [](Harness&) {}, 1, kNever},
        {"a timed call",
         [](Harness& h) { controllerOf(h).invokeAfter(StepName::unchecked("a"), 2.0); }, 2, 2.0},
        {"the frame after a step ran may answer it",
         [](Harness& h) { controllerOf(h).invokeAfter(StepName::unchecked("a"), 0.0); }, 1, kNext},
        {"a running tween",
         [](Harness& h) { controllerOf(h).tween("box", TweenRequest::move().to(3.0f).time(2)); }, 2,
         kNext},
        {"a paused tween moves nothing",
         [](Harness& h) {
             controllerOf(h).tween("box", TweenRequest::move().to(3.0f).time(2));
             h.engine().tweens().pause(*h.scene().find("box"));
         },
         2, kNever},
        {"a finished tween",
         [](Harness& h) { controllerOf(h).tween("box", TweenRequest::move().to(3.0f).time(0.5f)); },
         40, kNever},
        {"a tween waiting out its delay: the frame it starts in",
         [](Harness& h) {
             controllerOf(h).tween("box", TweenRequest::move().to(3.0f).time(1).after(1.0f));
         },
         2, 1.0},
        {"a finger down", [](Harness& h) { h.engine().pointer().fingerDown(Vec2(1.0f, 1.0f)); }, 1,
         kNext},
        {"a scene asked for", [](Harness& h) { h.engine().requestScene(1); }, 0, kNext},
        {"a new window shape: what is fixed to the screen moves",
         [](Harness& h) {
             h.engine().setViewport(Viewport{640, 640});
         },
         0, kNext},
        {"particles alive",
         [](Harness& h) {
             GameObject& o = h.scene().create("sparks");
             o.add<ParticleSystem>().play();
         },
         3, kNext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(testing::fixtureDir(), 1, TestController::registerIn);
        ASSERT_TRUE(h.load(0));
        h.runFrames(3);
        const double start = h.engine().time();
        c.setUp(h);
        h.runFrames(c.framesAfter);
        const double deadline = h.engine().nextDeadline();
        if (c.expected == kNext) {
            EXPECT_EQ(deadline, h.engine().time());
        } else if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(deadline)) << deadline;
        } else {
            // Never later than the frame it falls in, and at most a frame early.
            EXPECT_LE(deadline, start + c.expected + 1e-6);
            EXPECT_GE(deadline, start + c.expected - kFrame - 1e-6);
        }
    }
}

// What a frame shows or knows, for the frames a resting loop sleeps through.
std::string fingerprint(Scene& scene) {
    std::ostringstream out;
    for (GameObject* o : scene.objects()) {
        const Vec3 p = o->position(), r = o->localEulerAngles(), s = o->localScale();
        out << o->name() << o->activeInHierarchy() << p.x << p.y << p.z << r.x << r.y << r.z << s.x
            << s.y << s.z;
        if (const Sprite* sprite = o->get<Sprite>()) out << sprite->asset() << sprite->alpha();
        if (const Text* text = o->get<Text>()) out << text->text();
        if (const ParticleSystem* p2 = o->get<ParticleSystem>()) out << p2->particles().size();
        out << '\n';
    }
    return out.str();
}

// The first line in which two fingerprints differ, or empty.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q;
    while (std::getline(x, p) && std::getline(y, q))
        if (p != q) return p + "  became  " + q;
    return a == b ? std::string() : "a different number of objects";
}

// The promise a loop relies on when it sleeps: in every shipped scene, left untouched, lively
// or calm, a frame before the deadline moves nothing, shows nothing new and traces nothing;
// and some scenes do come to rest.
TEST(NextDeadline, FramesBeforeTheDeadlineChangeNothingInAnyScene) {
    long restingFrames = 0;
    for (bool calm : {false, true})
        for (int scene = 0; scene < sequence::kLastScene + 1; ++scene) {
            SCOPED_TRACE(std::string(calm ? "calm" : "lively") + " scene " + std::to_string(scene));
            Harness h(testing::gameDataDir(), 1);
            h.engine().setPlaySettings(PlaySettings{false, calm});
            ASSERT_TRUE(h.load(scene));
            for (int frame = 0; frame < 20 * 60 && h.engine().scene().index() == scene; ++frame) {
                Engine& engine = h.engine();
                const bool resting = engine.nextDeadline() > engine.time() + 1e-9;
                const std::string before = resting ? fingerprint(h.scene()) : std::string();
                const std::size_t events = h.events().size();
                engine.step();
                if (!resting) continue;
                ++restingFrames;
                ASSERT_EQ(firstDifference(before, fingerprint(h.scene())), "")
                    << "frame " << engine.frame() - 1;
                ASSERT_EQ(h.events().size(), events) << "frame " << engine.frame() - 1;
            }
        }
    // Most scenes always have something moving (clouds, a pulsing button); the loading scene,
    // stage 4 between its belt's runs and the calm finale rest for a while.
    EXPECT_GT(restingFrames, 300) << "the check ran on frames that rest";
}

}  // namespace
}  // namespace spud
