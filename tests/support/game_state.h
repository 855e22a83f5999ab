// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "frame/game_manager.h"

namespace spud::testing {

// The shared game state is process-wide and only the parent's way home resets it; a test that
// needs a first play's state puts every field back the same way.
inline void resetGameManager() {
    GameManager::Instance().startAfresh();
}

}  // namespace spud::testing
