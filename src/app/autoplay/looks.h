// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <vector>

namespace spud {

class GameObject;

// How things look to the child. A child tells a damaged thing (a bruised, holed or green
// potato) from a good one at a glance; the self-playing child does it by the art the thing
// shows: the game's art of damaged things carries "damaged" in its name (docs/assets.md).
bool looksDamaged(const GameObject& object);

// What the child has understood about sorting in the current scene: once it has seen
// damaged-looking things among the things to pick up, it knows the task is picking those out,
// and from then on leaves the good-looking ones alone (and waits for the next damaged one when
// none is in sight).
struct SortingByLook {
    bool sorting = false;

    // Looks at what can be picked up now.
    void look(const std::vector<GameObject*>& draggables);
    // The things the child would pick up: the damaged-looking ones while sorting, else all.
    std::vector<GameObject*> toPick(const std::vector<GameObject*>& draggables) const;
    // The good-looking ones a careless child might pick up instead (empty unless sorting).
    std::vector<GameObject*> wrongPicks(const std::vector<GameObject*>& draggables) const;
};

}  // namespace spud
