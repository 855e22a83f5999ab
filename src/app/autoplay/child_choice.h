// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace spud {

class ChildView;
class GameObject;
class Random;
struct SortingByLook;

// What the child chooses on the finale, so that a run can go round and round.
enum class FinaleChoice { Replay, Home };
FinaleChoice finaleChoiceByName(const std::string& name);  // "replay" or "home"

// The one thing the child would do next, following the hints.
struct Intent {
    enum class Kind { Nothing, Tap, Drag };
    Kind kind = Kind::Nothing;
    GameObject* object = nullptr;
    bool hinted = false;  // a hint arrow points at it
    // While sorting by look: a good-looking thing a careless child might pick up instead.
    GameObject* wrongPick = nullptr;
    bool operator==(const Intent&) const = default;
};

// In this order: the button or draggable object a hint arrow points at (the nearest hinted
// first); else something that can be picked up; else the one enabled button that moves the
// game on ("next", "play", the finale choice), leaving alone the store page, the privacy
// policy and the button that leaves the game. Among several unhinted draggable objects it
// picks one at random, or the first when `random` is null.
// Objects in `dropped` (times each was let go away from its target) are tried least often first,
// so that a child who finds that one item is not taken goes on to another.
// While `looks` says the child is sorting by look, only damaged-looking things are picked up.
using DropCounts = std::map<std::uint64_t, int>;
Intent chooseIntent(const ChildView& view, FinaleChoice finale, Random* random,
                    const DropCounts* dropped = nullptr, const SortingByLook* looks = nullptr);

}  // namespace spud
