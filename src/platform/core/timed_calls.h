// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace spud {

class Component;
class Controller;

// Timed calls of controller steps and waiting routines. Due entries run in due-time order,
// ties in request order. Entries whose object is destroyed (or whose scene is replaced) are
// dropped without running.
class TimedCalls {
  public:
    // A routine step returns the seconds to wait before it runs again, or a negative value to end.
    using RoutineStep = std::function<double()>;

    void callAfter(Controller& controller, std::string step, double dueTime);
    // Starts a routine owned by the object with that id; its first step runs at dueTime.
    void startRoutine(std::uint64_t ownerId, Component* ownerComponent, RoutineStep step,
                      double dueTime);
    void stopRoutinesOf(const void* ownerComponent);

    // Runs everything due at or before now; entries added while running wait for their own time.
    // Returns how many calls and routine steps ran.
    std::size_t runDue(double now);
    // The due time of the earliest entry; none when nothing waits.
    std::optional<double> nextDue() const;
    void forgetObject(std::uint64_t objectId);
    // A component is going: its calls and routines go with it.
    void forgetComponent(const void* component);
    void clear();
    std::size_t pendingCount() const { return entries_.size(); }

  private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        std::uint64_t ownerId;
        Controller* controller;  // set for step calls
        std::string step;
        Component* routineOwner;  // set for routines
        RoutineStep routine;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace spud
