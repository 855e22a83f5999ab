// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

class Engine;

// Leaving the game: the exit dialog's "yes", and in a kiosk the window's close and Alt+F4.
// Outside a kiosk it quits at once. In a kiosk only a grown-up leaves: the running scene's
// grown-ups' gate opens (added to the scene when it has none) and its pass quits; closing the
// gate, or asking again while it is up, changes nothing.
void leaveGame(Engine& engine);

}  // namespace spud
