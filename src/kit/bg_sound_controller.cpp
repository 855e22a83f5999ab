// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/bg_sound_controller.h"

#include "platform/core/game_object.h"

namespace spud {

BgSoundController* BgSoundController::instance = nullptr;

BgSoundController::~BgSoundController() {
    // The survivor's object can still go (its run ends); never leave a dangling instance.
    if (instance == this) instance = nullptr;
}

void BgSoundController::onCreated() {
    if (instance != nullptr && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    gameObject().keepAcrossLoads();
}

}  // namespace spud
