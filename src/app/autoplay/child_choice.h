#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace spud {

class ChildView;
class GameObject;
class Random;

// What the child chooses on the finale, so that a run can go round and round.
enum class FinaleChoice { Replay, Home };
FinaleChoice finaleChoiceByName(const std::string& name);  // "replay" or "home"

// The one thing the child would do next, following the hints.
struct Intent {
    enum class Kind { Nothing, Tap, Drag };
    Kind kind = Kind::Nothing;
    GameObject* object = nullptr;
    bool hinted = false;  // a hint arrow points at it
    bool operator==(const Intent&) const = default;
};

// In this order: the button or draggable object a hint arrow points at (the nearest hinted
// first); else something that can be picked up; else the one enabled button that moves the
// game on ("next", "play", the finale choice), leaving alone the store page, the privacy
// policy and the button that leaves the game. Among several unhinted draggable objects it
// picks one at random, or the first when `random` is null.
// Objects in `dropped` (times each was let go away from its target) are tried least often first,
// so that a child who finds that one item is not taken goes on to another.
using DropCounts = std::map<std::uint64_t, int>;
Intent chooseIntent(const ChildView& view, FinaleChoice finale, Random* random,
                    const DropCounts* dropped = nullptr);

}  // namespace spud
