// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace spud {

// Big blocks (art rasters, made on several threads and dropped as sizes change) are mapped
// one by one and given back to the system when freed, so memory the game has let go of does
// not stay counted against it.
void returnBigBlocksWhenFreed();

}  // namespace spud
