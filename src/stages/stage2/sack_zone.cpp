// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage2/sack_zone.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace spud {

namespace {
constexpr float kEntryAboveSack = 1.5f;
constexpr int kInSackOrder = 62;
constexpr float kRestAboveSack = 0.3f;
constexpr float kSinkTime = 0.7f, kSinkDelay = 0.3f;
constexpr float kShrunk = 0.35f, kShrinkTime = 0.7f;
constexpr float kSpinTarget = -1100.0f, kSpinTime = 1.0f, kSpinDelay = 0.1f;
}  // namespace

void SackZone::itemTaken(GameObject& plant) {
    const GameObject* sack = scene().find(sack_.sack);
    // DragNum has to be set by the handle's press beforehand, since the draw order and tweens go
    // to this name and not to the plant parameter.
    const std::string pressed = buildName("plant", GameManager::Instance().DragNum);
    if (sack) {
        const Vec3 mouth = sack->localPosition();
        plant.setLocalPosition(Vec3(mouth.x, mouth.y + kEntryAboveSack, 0.0f));
        scene().setSortingOrder(pressed, kInSackOrder);
        if (GameObject* sinking = scene().find(pressed)) {
            TweenEngine& tweens = engine().tweens();
            // The sinking ends after 1.0 second, the shrinking after 0.7 and the spin after 1.1;
            // no step waits for them.
            tweens.request(*sinking, TweenRequest::move()
                                         .to(mouth.x, mouth.y + kRestAboveSack)
                                         .time(kSinkTime)
                                         .after(kSinkDelay)
                                         .easing("linear"));
            tweens.request(
                *sinking,
                TweenRequest::scale().to(kShrunk, kShrunk).time(kShrinkTime).easing("linear"));
            tweens.request(*sinking, TweenRequest::rotate()
                                         .to(std::nullopt, std::nullopt, kSpinTarget)
                                         .time(kSpinTime)
                                         .after(kSpinDelay)
                                         .easing("linear"));
        }
    }
    // The counter is a pointer to a GameManager member. It rises even when the sack was not found.
    GameManager::Instance().*sack_.count += 1;
    scene().playParticles(sack_.particles);
    scene().playSound(sack_.sound);
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
