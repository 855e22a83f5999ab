// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage6/scene6.h"

#include "platform/core/engine.h"
#include "platform/core/names.h"
#include "platform/render/animator.h"

namespace spud {

namespace {

// Every step of scene6 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene6>(
    {
        {"PotatoMove", &scene6::PotatoMove},
        {"FlavourBtnTrue", &scene6::FlavourBtnTrue},
        {"FlavourBtn", &scene6::FlavourBtn},
        {"FlavourDown", &scene6::FlavourDown},
        {"PotatoMoveNext", &scene6::PotatoMoveNext},
        {"SpiceBtnTrue", &scene6::SpiceBtnTrue},
        {"SpiceBtn", &scene6::SpiceBtn},
        {"SpiceDown", &scene6::SpiceDown},
        {"PotatoMoveOut", &scene6::PotatoMoveOut},
    },
    kStageTailSteps);

constexpr int kPortions = 6;
constexpr double kFirstPortionDelay = 0.5;
constexpr double kTailDelay = 1.0;
constexpr double kSprinkleAfterPress = 0.75;

// Where the portions stop and leave, along the belt (y -2.1).
constexpr float kBeltY = -2.1f;
constexpr float kFlavourStopX = 2.4f;
constexpr float kSpiceStopX = 7.2f;
constexpr float kOutX = 10.3f;
constexpr float kRideTime = 1.2f, kRideDelay = 0.1f;

// Where the sprinkles land on a waiting portion.
constexpr float kFlavourLandX = 2.13f, kFlavourLandY = -1.994f;
constexpr float kSpiceLandX = 7.27f, kSpiceLandY = -1.953f;
// The fall, the growth to full size and the spin of a sprinkle.
constexpr float kFallTime = 1.0f, kFallDelay = 0.2f;
constexpr float kFullSize = 1.0f, kGrowTime = 0.7f;
constexpr float kSpinTarget = -2100.0f, kSpinTime = 1.0f, kSpinDelay = 0.1f;

}  // namespace

scene6::scene6() : StageController(stageTailRow(6)) {
    defineSteps(kSteps);
}

void scene6::onStart() {
    counter = 0;
    scene().setButtonEnabled("flavour", false);
    scene().setButtonEnabled("spice", false);
    invokeAfter(kSteps("PotatoMove"), kFirstPortionDelay);
}

void scene6::PotatoMove() {
    ++counter;
    if (counter > kPortions) {
        // The belt keeps running after the last portion until the tail stops it.
        counter = 0;
        invokeAfter(kSteps("Step20"), kTailDelay);
        return;
    }
    playBelt();
    ride(kFlavourStopX, kSteps("FlavourBtnTrue"));
}

void scene6::FlavourBtnTrue() {
    // The belt stops only after the ride has completed, so the portion and the belt come to rest
    // together.
    scene().stopAnimation("belt");
    scene().setAlpha("Arrow1", 1.0f);
    scene().setButtonEnabled("flavour", true);
}

void scene6::FlavourBtn() {
    scene().setAlpha("Arrow1", 0.0f);
    scene().setButtonEnabled("flavour", false);
    invokeAfter(kSteps("FlavourDown"), kSprinkleAfterPress);
}

void scene6::FlavourDown() {
    dropSprinkle(current("f"), kFlavourLandX, kFlavourLandY, kSteps("PotatoMoveNext"));
}

void scene6::PotatoMoveNext() {
    sprinkleLanded(current("f"), "Hit1", "tasksound2");
    ride(kSpiceStopX, kSteps("SpiceBtnTrue"));
}

void scene6::SpiceBtnTrue() {
    scene().stopAnimation("belt");
    scene().setAlpha("Arrow2", 1.0f);
    scene().setButtonEnabled("spice", true);
}

void scene6::SpiceBtn() {
    scene().setAlpha("Arrow2", 0.0f);
    scene().setButtonEnabled("spice", false);
    invokeAfter(kSteps("SpiceDown"), kSprinkleAfterPress);
}

void scene6::SpiceDown() {
    dropSprinkle(current("s"), kSpiceLandX, kSpiceLandY, kSteps("PotatoMoveOut"));
}

void scene6::PotatoMoveOut() {
    sprinkleLanded(current("s"), "Hit5", "tasksound");
    ride(kOutX, kSteps("PotatoMove"));
}

// ---- Helpers ----

void scene6::sprinkleLanded(const std::string& sprinkle, const char* particles, const char* sound) {
    scene().pauseTweens(sprinkle);
    GameObject* portion = scene().find(current("cpt"));
    // If either object is missing, the parent is left as it is, and the belt, the effects and the
    // next ride still go ahead.
    if (GameObject* s = scene().find(sprinkle); s && portion) s->setParent(portion, true);
    playBelt();
    scene().playParticles(particles);
    scene().playSound(sound);
}

void scene6::dropSprinkle(const std::string& sprinkle, float landX, float landY, StepName landed) {
    tween(sprinkle, TweenRequest::move()
                        .to(landX, landY)
                        .time(kFallTime)
                        .after(kFallDelay)
                        .easing("linear")
                        .then(landed));
    tween(sprinkle,
          TweenRequest::scale().to(kFullSize, kFullSize).time(kGrowTime).easing("linear"));
    tween(sprinkle, TweenRequest::rotate()
                        .to(std::nullopt, std::nullopt, kSpinTarget)
                        .time(kSpinTime)
                        .after(kSpinDelay)
                        .easing("linear"));
}

void scene6::ride(float toX, StepName arrived) {
    tween(current("cpt"), TweenRequest::move()
                              .to(toX, kBeltY)
                              .time(kRideTime)
                              .after(kRideDelay)
                              .easing("linear")
                              .then(arrived));
}

void scene6::playBelt() {
    // A belt already running keeps running (the animator goes on with a looping clip).
    if (GameObject* belt = scene().find("belt"))
        if (auto* clip = belt->get<Animator>()) clip->play();
}

std::string scene6::current(const char* prefix) const {
    return buildName(prefix, counter);
}

// The two buttons, and the portions and sprinkles whose tweens move the chain on.
NeededObjects scene6::neededObjects() const {
    // The belt is not listed, because playBelt does nothing when it is absent and the rides do not
    // depend on it.
    NeededObjects needed = StageController::neededObjects();
    needed.add({"flavour", "spice"})
        .numbered("cpt", kPortions)
        .numbered("f", kPortions)
        .numbered("s", kPortions);
    return needed;
}

}  // namespace spud
