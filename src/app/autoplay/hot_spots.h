// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <vector>

namespace spud {

class ChildView;
class GameObject;

// Buttons the child cannot see but can still find: an enabled button whose own sprite is
// hidden, laid over a picture that a visible hint arrow points at (tapping the open carton
// the arrow shows closes it, though the button is the hidden closed carton). Only hinted
// ones count, so a hidden button never becomes "the one button" to press by itself.
std::vector<GameObject*> hintedHotSpots(const ChildView& view,
                                        const std::vector<GameObject*>& arrows);

}  // namespace spud
