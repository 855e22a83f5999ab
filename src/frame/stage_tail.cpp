// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/stage_tail.h"

#include "frame/game_manager.h"
#include "frame/sequence.h"
#include "kit/hold_button.h"
#include "platform/core/engine.h"
#include "platform/input/screen_anchor.h"

namespace spud {

namespace {
constexpr double kWaitBeforeLeavingButton = 1.0;
constexpr float kNextMoveTime = 1.0f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.5f;
}  // namespace

StageController::StageController(const StageTailRow& row)
    : AmbientController(Ambience{
          .landscapeLock = true, .clouds = row.clouds, .restsWhenCalm = row.restsWhenCalm}),
      row_(row) {
    defineSteps<StageController>({{row_.entry.c_str(), &StageController::Step20},
                                  {row_.leavingStep.c_str(), &StageController::next1}});
    if (row_.nextScene) defineSteps<StageController>({{"play", &StageController::play}});
}

NeededObjects StageController::neededObjects() const {
    NeededObjects needed;
    if (row_.nextTarget) needed.add({"next"});
    return needed;
}

void StageController::update() {
    if (!homeAdded_ && row_.parentHome) {
        // Set before the piece is added, so a piece that yields no objects is not requested again
        // every frame.
        homeAdded_ = true;
        // Added at run time from one shared file, so every stage gets the same button without
        // its own scene data naming it.
        for (GameObject* object : engine().addPiece("home")) {
            if (auto* hold = object->get<HoldButton>()) hold->setAction([this] { goHome(); });
            // Mirrors the corner vertically: anchor (0, 1) with offset (0.5, -0.5) becomes (0, 0)
            // with (0.5, 0.5).
            if (auto* corner = object->get<ScreenAnchor>(); corner && row_.parentHomeLow)
                corner->setCorner(Vec2(corner->anchor().x, 1.0f - corner->anchor().y),
                                  Vec2(corner->offset().x, -corner->offset().y));
        }
    }
    AmbientController::update();
}

void StageController::goHome() {
    GameManager::Instance().startAfresh();
    engine().requestScene(sequence::kMainMenu);
}

void StageController::Step20() {
    if (row_.closing) row_.closing(*this);
    engine().log().line(row_.logLine);
    // Registered under the row's name in the constructor.
    invokeAfter(StepName::unchecked(row_.leavingStep), kWaitBeforeLeavingButton);
}

void StageController::next1() {
    // Tests whether a placement is set, not its number, so placement 0 would count as well.
    if (row_.interstitial) engine().ads().showInterstitial(*row_.interstitial);
    particles();
    bringInLeavingButton();
}

void StageController::particles() {
    scene().playSound(row_.sound);
    scene().playParticles(row_.particles);
}

void StageController::bringInLeavingButton() {
    if (!row_.nextTarget) return;
    tween("next", TweenRequest::move()
                      .to(row_.nextTarget->x, row_.nextTarget->y)
                      .time(kNextMoveTime)
                      .easing("easeOutBounce"));
    tween("next", TweenRequest::scale()
                      .to(kPulseScale, kPulseScale)
                      .time(kPulseTime)
                      .easing("easeInBounce")
                      .looping(LoopMode::PingPong));
}

void StageController::play() {
    if (row_.beforeLeaving) row_.beforeLeaving(*this);
    engine().requestScene(*row_.nextScene);
    if (row_.afterLeaving) row_.afterLeaving(*this);
}

}  // namespace spud
