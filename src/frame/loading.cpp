// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/loading.h"

#include "frame/sequence.h"
#include "frame/wheels.h"
#include "platform/core/engine.h"

namespace spud {

namespace {

// Every step of loading by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<loading>({{"TruckMove", &loading::TruckMove},
                                            {"Step20", &loading::Step20},
                                            {"Particles", &loading::Particles},
                                            {"Next1", &loading::Next1}});
constexpr double kStillBeforeDrive = 1.0;
constexpr double kStillBeforeParticles = 1.0;
constexpr double kWaitBeforeStage = 6.0;
}  // namespace

loading::loading() {
    defineSteps(kSteps);
}

void loading::onStart() {
    invokeAfter(kSteps("TruckMove"), kStillBeforeDrive);
}

void loading::TruckMove() {
    tween("truck", TweenRequest::move()
                       .to(6.32f, -1.091f)
                       .speed(1.5f)
                       .easing("linear")
                       .then(kSteps("Step20")));
    spinWheels(*this);
}

void loading::Step20() {
    pauseWheels(*this);
    invokeAfter(kSteps("Particles"), kStillBeforeParticles);
}

void loading::Particles() {
    scene().playParticles("spiral3");
    invokeAfter(kSteps("Next1"), kWaitBeforeStage);
}

void loading::Next1() {
    engine().ads().showInterstitial(sequence::kInterstitialLoading);
    engine().requestScene(sequence::kFirstStage);
}

// The truck's drive is the stage: its completion leads on to the first production stage.
NeededObjects loading::neededObjects() const {
    return NeededObjects{}.add({"truck"});
}

}  // namespace spud
