// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage5/cutter_zone.h"

#include "frame/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace spud {

namespace {

constexpr int kPotatoes = 6;
constexpr int kPeelOrder = 22;
// The peel falls away, shrinks and spins without end.
constexpr float kPeelFallX = -3.0f, kPeelFallY = -4.0f;
constexpr float kPeelFallTime = 2.0f, kPeelFallDelay = 0.5f;
constexpr float kPeelShrunk = 0.6f, kPeelShrinkTime = 0.7f;
constexpr float kPeelSpin = -1100.0f, kPeelSpinTime = 1.0f, kPeelSpinDelay = 0.1f;

}  // namespace

void CutterCollider::itemTaken(GameObject& potato) {
    GameManager& state = GameManager::Instance();
    for (int n = 1; n <= kPotatoes; ++n)
        if (potato.name() == buildName("p", n)) {
            state.DragNum = n;
            break;
        }
    const int m = state.DragNum;
    if (GameObject* peeled = scene().find("p", m))
        if (Sprite* sprite = spriteOf(*peeled)) sprite->select("cut");
    engine().log().line(buildName("Peel Number =  ", m));

    const std::string peel = buildName("peel", m);
    scene().setAlpha(peel, 1.0f);
    scene().setSortingOrder(peel, kPeelOrder);
    if (GameObject* p = scene().find(peel)) {
        TweenEngine& tweens = engine().tweens();
        tweens.request(*p, TweenRequest::move()
                               .to(kPeelFallX, kPeelFallY)
                               .time(kPeelFallTime)
                               .after(kPeelFallDelay)
                               .easing("linear"));
        tweens.request(*p, TweenRequest::scale()
                               .to(kPeelShrunk, kPeelShrunk)
                               .time(kPeelShrinkTime)
                               .easing("linear"));
        tweens.request(*p, TweenRequest::rotate()
                               .to(std::nullopt, std::nullopt, kPeelSpin)
                               .time(kPeelSpinTime)
                               .after(kPeelSpinDelay)
                               .easing("linear")
                               .looping(LoopMode::Loop));
    }

    if (++state.LeftCount == kPotatoes) callStage("scene5", "CutterOut");
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
