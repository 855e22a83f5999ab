// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/leave_game.h"

#include "frame/parental_gate.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

namespace {
// The gate the scene already holds (the main menu and the finale add one for the store page),
// else a new one.
ParentalGate* gateOf(Engine& engine) {
    for (GameObject* object : engine.scene().objects())
        if (auto* gate = object->get<ParentalGate>()) return gate;
    return ParentalGate::addTo(engine);
}
}  // namespace

void leaveGame(Engine& engine) {
    if (!engine.config().kiosk) {
        engine.quit();
        return;
    }
    // Without its gate a kiosk stays shut: the fault was reported when the gate was added.
    ParentalGate* gate = gateOf(engine);
    if (!gate || gate->isOpen()) return;
    gate->open([&engine] { engine.quit(); }, {});
}

}  // namespace spud
