#pragma once
#include "frame/game_manager.h"

namespace spud::testing {

// The shared game state is process-wide and the game never resets it; a test that needs a
// first play's state puts every field back to its starting value.
inline void resetGameManager() {
    GameManager& gm = GameManager::Instance();
    gm.exit = false;
    gm.ColliderCount = 0;
    gm.LeftCount = 0;
    gm.RightCount = 0;
    gm.BoriCount = 0;
    gm.BoriNum = 0;
    gm.DragNum = 0;
    gm.p1 = false;
}

}  // namespace spud::testing
