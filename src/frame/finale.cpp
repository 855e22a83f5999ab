// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/finale.h"

#include "frame/parental_gate.h"
#include "frame/sequence.h"
#include "frame/wheels.h"
#include "platform/core/engine.h"

namespace spud {

namespace {

// Every step of scene9 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene9>({{"TruckIn", &scene9::TruckIn},
                                           {"move2", &scene9::move2},
                                           {"move3", &scene9::move3},
                                           {"ssf", &scene9::ssf},
                                           {"replay", &scene9::replay},
                                           {"home", &scene9::home},
                                           {"rateUs", &scene9::rateUs},
                                           {"Pause1", &scene9::Pause1}},
                                          kStageTailSteps);
constexpr double kWaitBeforeTruck = 0.5;
constexpr float kButtonX = 3.0f;
constexpr float kReplayY = -2.36f;
constexpr float kHomeY = -0.73f;
constexpr float kRateUsY = 0.9f;
}  // namespace

scene9::scene9() : StageController(stageTailRow(9)) {
    defineSteps(kSteps);
}

void scene9::onStart() {
    setChoicesEnabled(false);
    invokeAfter(kSteps("TruckIn"), kWaitBeforeTruck);
    gate_ = ParentalGate::addTo(engine());
}

void scene9::TruckIn() {
    Resume1();
    tween("truck",
          TweenRequest::move().to(-1.05f, -1.92f).speed(2).easing("linear").then(kSteps("Step20")));
    spinWheels(*this);
}

void scene9::Resume1() {
    scene().playSound("trucksound");
    resumeWheels(*this);
}

void scene9::Pause1() {
    scene().stopSound("trucksound");
    pauseWheels(*this);
}

void scene9::bringInLeavingButton() {
    swingIn("replay", kReplayY, -1080.0f, kSteps("move2"));
}

void scene9::move2() {
    swingIn("home", kHomeY, 1080.0f, kSteps("move3"));
}

void scene9::move3() {
    swingIn("rateUs", kRateUsY, -1080.0f, kSteps("ssf"), Pulse::NotWhenCalm);
}

void scene9::swingIn(const char* button, float y, float spinTarget, StepName completion,
                     Pulse pulse) {
    tween(button,
          TweenRequest::move().to(kButtonX, y).time(1).easing("easeOutBounce").then(completion));
    // The store button is for grown-ups: with calm motion it comes in and rests.
    if (pulse == Pulse::NotWhenCalm && idleRests()) return;
    tween(button, TweenRequest::scale()
                      .to(1.1f, 1.1f)
                      .time(0.5f)
                      .easing("easeOutElastic")
                      .looping(LoopMode::PingPong));
    // Its endless spin is idle motion: with calm motion the child's choice only pulses.
    if (idleRests()) return;
    tween(button, TweenRequest::rotate()
                      .to(std::nullopt, std::nullopt, spinTarget)
                      .time(4)
                      .after(0.1f)
                      .easing("easeOutElastic")
                      .looping(LoopMode::Loop));
}

void scene9::ssf() {
    setChoicesEnabled(true);
}

void scene9::setChoicesEnabled(bool enabled) {
    for (const char* button : {"replay", "home", "rateUs"})
        scene().setButtonEnabled(button, enabled);
}

void scene9::replay() {
    engine().requestScene(sequence::kLoading);
}

void scene9::home() {
    engine().requestScene(sequence::kMainMenu);
}

void scene9::rateUs() {
    // Without its gate the store stays shut: the fault was reported when the gate was added.
    if (!gate_ || gate_->isOpen()) return;
    setChoicesEnabled(false);
    // The first callback opens the store; the second is the only place after ssf that enables the
    // buttons again.
    gate_->open([this] { engine().openStorePage(); }, [this] { setChoicesEnabled(true); });
}

// The truck's arrival starts the tail, and the three buttons swing in one after another.
NeededObjects scene9::neededObjects() const {
    // The base class's own needs are kept and the finale's are added to them.
    NeededObjects needed = StageController::neededObjects();
    needed.add({"truck", "replay", "home", "rateUs"});
    return needed;
}

}  // namespace spud
