// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage2/truck_zone.h"

#include "frame/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace spud {

namespace {
constexpr float kSlideAlongBed = 3.0f;
constexpr float kSlideTime = 0.7f, kSlideDelay = 0.3f;
constexpr int kSacksPerTruck = 2;
}  // namespace

void TruckCollider::itemTaken(GameObject& sack) {
    GameManager& state = GameManager::Instance();
    const Vec3 place = gameObject().localPosition();
    sack.setLocalPosition(Vec3(place.x, place.y, 0.0f));
    if (GameObject* pressed = scene().find("bori", state.BoriNum))
        engine().tweens().request(*pressed, TweenRequest::move()
                                                .to(place.x + kSlideAlongBed, place.y)
                                                .time(kSlideTime)
                                                .after(kSlideDelay)
                                                .easing("linear"));
    state.BoriCount += 1;
    if (state.BoriCount == kSacksPerTruck) callStage("scene2", "TruckOut");
    scene().playParticles("Hit3");
    scene().playSound("didsound");
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
