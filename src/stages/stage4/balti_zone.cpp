// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage4/balti_zone.h"

#include "frame/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace spud {

namespace {

constexpr int kDamagedPotatoes = 11;
// The potato shows just above the bucket, then drops in at a spot of its own.
constexpr float kAboveBucket = 1.5f;
constexpr int kInBucketOrder = 100;
constexpr float kLandLeftX = 2.65f, kLandRightX = 3.3f;
constexpr float kBelowBucket = 0.45f;
constexpr float kDropTime = 0.7f, kDropDelay = 0.3f;
constexpr float kInBucketScale = 0.8f, kShrinkTime = 0.7f;
constexpr float kSpinZ = -1100.0f, kSpinTime = 1.0f, kSpinDelay = 0.1f;

}  // namespace

void BaltiCollider::itemTaken(GameObject& potato) {
    GameManager& state = GameManager::Instance();
    // Off the belt: it keeps its place on screen and no longer travels with the segment.
    potato.setParent(nullptr, true);
    const std::string pressed = buildName("p", state.DragNum);
    scene().pauseTweens(pressed);

    const GameObject* bucket = scene().find("balti");
    if (bucket) {
        const Vec3 mouth = bucket->localPosition();
        potato.setLocalPosition(Vec3(mouth.x, mouth.y + kAboveBucket, 0.0f));
    }
    if (Sprite* sprite = spriteOf(potato)) sprite->setSortingOrder(kInBucketOrder);

    if (GameObject* dropped = scene().find(pressed)) {
        TweenEngine& tweens = engine().tweens();
        if (bucket) {
            const float landX = engine().random().range(kLandLeftX, kLandRightX);
            tweens.request(*dropped, TweenRequest::move()
                                         .to(landX, bucket->localPosition().y - kBelowBucket)
                                         .time(kDropTime)
                                         .after(kDropDelay)
                                         .easing("linear"));
        }
        tweens.request(*dropped, TweenRequest::scale()
                                     .to(kInBucketScale, kInBucketScale)
                                     .time(kShrinkTime)
                                     .easing("linear"));
        tweens.request(*dropped, TweenRequest::rotate()
                                     .to(std::nullopt, std::nullopt, kSpinZ)
                                     .time(kSpinTime)
                                     .after(kSpinDelay)
                                     .easing("linear"));
    }

    if (++state.LeftCount == kDamagedPotatoes) callStage("scene4", "Step20");
    scene().playParticles("Hit1");
    scene().playSound("tasksound2");
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
