// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage3/scene3.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"

namespace spud {

namespace {

// Every step of scene3 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene3>(
    {
        {"WaterbuttonTrue", &scene3::WaterbuttonTrue},
        {"Button1", &scene3::Button1},
        {"WaterStop", &scene3::WaterStop},
        {"PotatoMove1", &scene3::PotatoMove1},
        {"UpButtontrue", &scene3::UpButtontrue},
        {"UpBtn", &scene3::UpBtn},
        {"PotatoMove2", &scene3::PotatoMove2},
        {"DownButtonTrue", &scene3::DownButtonTrue},
        {"DownBtn", &scene3::DownBtn},
        {"PotatoStop", &scene3::PotatoStop},
        {"Camera1", &scene3::Camera1},
        {"SteamButtonTrue", &scene3::SteamButtonTrue},
        {"Button2", &scene3::Button2},
        {"PotatoMove3", &scene3::PotatoMove3},
    },
    kStageTailSteps);

constexpr int kPotatoes = 6;

// Filling the tub.
constexpr double kFirstTapDelay = 1.0;
constexpr float kWaterFullScale = 1.0f;
constexpr float kWaterFillTime = 8.0f, kWaterFillDelay = 1.3f;
constexpr double kBeltRunInDelay = 1.0;

// Belt runs: into the washer, then out of the picture through the steamer.
constexpr float kWasherX = -2.91f, kBeltY = -2.223f;
constexpr float kRunInTime = 3.5f;
constexpr float kOutX = 10.8f;
constexpr float kRunOutTime = 4.5f;
constexpr float kBeltGap = 0.1f;  // each potato leaves this long after the previous one arrived
constexpr double kUpButtonDelay = 1.0;
constexpr double kTailDelay = 1.0;

// Washing: each tub potato glides to a random point of the tub, jumps back, glides again.
constexpr double kTumbleDelay = 0.3;
constexpr float kTumbleLeft = -3.75f, kTumbleRight = -1.95f;
constexpr float kTumbleBottom = -2.25f, kTumbleTop = -0.65f;
constexpr float kTumbleTime = 1.0f, kTumbleStartDelay = 0.1f;
// Leaves time for about four one-second glides before "Down" can be pressed.
constexpr double kDownButtonDelay = 4.0;

// To the steamer.
constexpr double kCameraDelay = 0.6;
constexpr float kSteamerViewX = 4.8f, kSteamerViewY = 0.0f;
constexpr float kPanTime = 2.0f, kPanDelay = 0.2f;
constexpr double kRunOutDelay = 0.5;

constexpr scene3::BeltRun kRunIn{.x = kWasherX,
                                 .y = kBeltY,
                                 .time = kRunInTime,
                                 .delay = kBeltGap,
                                 .self = kSteps("PotatoMove1"),
                                 .after = kSteps("UpButtontrue"),
                                 .afterDelay = kUpButtonDelay};
constexpr scene3::BeltRun kRunOut{.x = kOutX,
                                  .y = kBeltY,
                                  .time = kRunOutTime,
                                  .delay = kBeltGap,
                                  .self = kSteps("PotatoMove3"),
                                  .after = kSteps("Step20"),
                                  .afterDelay = kTailDelay};

}  // namespace

scene3::scene3() : StageController(stageTailRow(3)) {
    defineSteps(kSteps);
}

void scene3::configure(FieldReader& fields) {
    fields.read("counter", counter);
}

void scene3::onStart() {
    counter = 0;
    for (const char* button : {"button1", "button2", "Up", "Down"})
        scene().setButtonEnabled(button, false);
    invokeAfter(kSteps("WaterbuttonTrue"), kFirstTapDelay);
}

// ---- Filling the tub ----

void scene3::WaterbuttonTrue() {
    scene().setAlpha("Arrow1", 1.0f);
    scene().setButtonEnabled("button1", true);
}

void scene3::Button1() {
    scene().setAlpha("Arrow1", 0.0f);
    scene().setButtonEnabled("button1", false);
    scene().playParticles("waterP");
    scene().playParticles("Hit3");
    scene().playSound("tasksound");
    tween("water", TweenRequest::scale()
                       .to(kWaterFullScale, kWaterFullScale)
                       .time(kWaterFillTime)
                       .after(kWaterFillDelay)
                       .easing("linear")
                       .then(kSteps("WaterStop")));
}

void scene3::WaterStop() {
    scene().stopParticles("waterP");
    invokeAfter(kSteps("PotatoMove1"), kBeltRunInDelay);
}

// ---- Into the washer ----

void scene3::PotatoMove1() {
    beltStep(kRunIn);
}

// ---- Washing ----

void scene3::UpButtontrue() {
    // The belt potatoes have all arrived at the same point by now; the six tub potatoes appear for
    // the tumbling.
    setTubPotatoesAlpha(1.0f);
    scene().setAlpha("Arrow2", 1.0f);
    scene().setButtonEnabled("Up", true);
}

void scene3::UpBtn() {
    scene().setAlpha("Arrow2", 0.0f);
    scene().setButtonEnabled("Up", false);
    scene().setAlpha("Up", 0.0f);
    scene().setAlpha("Down", 1.0f);
    if (GameObject* water = scene().find("water"))
        if (auto* ripple = water->get<Animator>()) ripple->play();
    scene().playParticles("Hit4");
    scene().playSound("tasksound2");
    invokeAfter(kSteps("PotatoMove2"), kTumbleDelay);
}

void scene3::PotatoMove2() {
    Random& random = engine().random();
    for (int n = 1; n <= kPotatoes; ++n) {
        // x first, then y: fresh values for every potato and every play.
        const float x = random.range(kTumbleLeft, kTumbleRight);
        const float y = random.range(kTumbleBottom, kTumbleTop);
        tween(buildName("p", n, "a"), TweenRequest::move()
                                          .to(x, y)
                                          .time(kTumbleTime)
                                          .after(kTumbleStartDelay)
                                          .easing("linear")
                                          .looping(LoopMode::Loop));
    }
    invokeAfter(kSteps("DownButtonTrue"), kDownButtonDelay);
}

void scene3::DownButtonTrue() {
    scene().setAlpha("Arrow3", 1.0f);
    scene().setButtonEnabled("Down", true);
}

void scene3::DownBtn() {
    scene().setAlpha("Arrow3", 0.0f);
    scene().setButtonEnabled("Down", false);
    scene().setAlpha("Up", 1.0f);
    scene().setAlpha("Down", 0.0f);
    scene().stopAnimation("water");
    scene().playParticles("Hit3");
    scene().playSound("tasksound");
    invoke("PotatoStop", StepVia::Direct);
}

void scene3::PotatoStop() {
    for (int n = 1; n <= kPotatoes; ++n) scene().stopTweens(buildName("p", n, "a"));
    setTubPotatoesAlpha(0.0f);
    invokeAfter(kSteps("Camera1"), kCameraDelay);
}

// ---- Steaming and out ----

void scene3::Camera1() {
    const Camera* camera = engine().camera();
    if (!camera) return;
    tween(camera->gameObject().name(), TweenRequest::move()
                                           .to(kSteamerViewX, kSteamerViewY)
                                           .time(kPanTime)
                                           .after(kPanDelay)
                                           .easing("linear")
                                           .then(kSteps("SteamButtonTrue")));
}

void scene3::SteamButtonTrue() {
    scene().setAlpha("Arrow4", 1.0f);
    scene().setButtonEnabled("button2", true);
}

void scene3::Button2() {
    scene().setAlpha("Arrow4", 0.0f);
    scene().setButtonEnabled("button2", false);
    scene().playParticles("Steam");
    scene().playParticles("Hit1");
    scene().playSound("coolsound");
    scene().playSound("machinesound1");
    for (int n = 1; n <= kPotatoes; ++n)
        if (GameObject* potato = scene().find("p", n))
            if (Sprite* sprite = spriteOf(*potato)) sprite->select("washed");
    invokeAfter(kSteps("PotatoMove3"), kRunOutDelay);
}

void scene3::PotatoMove3() {
    beltStep(kRunOut);
}

// ---- Helpers ----

void scene3::beltStep(const BeltRun& run) {
    // Counting up first makes the first call move "p1". The arrival of "p6" brings the counter to
    // 7, which moves nothing and ends the run.
    ++counter;
    if (counter > kPotatoes) {
        // Back to 0 so that the next run starts with "p1" again.
        counter = 0;
        scene().stopAnimation("belt");
        invokeAfter(run.after, run.afterDelay);
        return;
    }
    if (GameObject* belt = scene().find("belt"))
        if (auto* surface = belt->get<Animator>()) surface->play();
    // Completion calls the step that led here, so the next potato starts only when this one has
    // arrived.
    tween(buildName("p", counter), TweenRequest::move()
                                       .to(run.x, run.y)
                                       .time(run.time)
                                       .after(run.delay)
                                       .easing("linear")
                                       .then(run.self));
}

void scene3::setTubPotatoesAlpha(float alpha) {
    // Only the alpha changes; the objects stay in the scene and can still be found by name.
    for (int n = 1; n <= kPotatoes; ++n) scene().setAlpha(buildName("p", n, "a"), alpha);
}

// Without these the chain cannot go on: a tween on a missing object is skipped, so its
// completion never comes, and a missing button can never be pressed. Anything else the stage
// names (arrows, sounds, particles) only goes quiet when missing.
NeededObjects scene3::neededObjects() const {
    NeededObjects needed = StageController::neededObjects();
    // The tub potatoes are not listed because no step waits for their tweens.
    needed.add({"button1", "Up", "Down", "button2", "water"}).numbered("p", kPotatoes);
    needed.camera = true;
    return needed;
}

}  // namespace spud
