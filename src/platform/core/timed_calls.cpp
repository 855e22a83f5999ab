// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/timed_calls.h"

#include <algorithm>

#include "platform/core/controller.h"
#include "platform/core/game_object.h"

namespace spud {

namespace {
// Due times are sums of 1/60 steps; a small tolerance keeps "after 1 s" on the 60th frame.
constexpr double kTolerance = 1e-6;
}  // namespace

void TimedCalls::callAfter(Controller& controller, std::string step, double dueTime) {
    entries_.push_back(Entry{dueTime,
                             nextSequence_++,
                             controller.gameObject().id(),
                             &controller,
                             std::move(step),
                             nullptr,
                             {}});
}

void TimedCalls::startRoutine(std::uint64_t ownerId, Component* ownerComponent, RoutineStep step,
                              double dueTime) {
    entries_.push_back(
        Entry{dueTime, nextSequence_++, ownerId, nullptr, {}, ownerComponent, std::move(step)});
}

void TimedCalls::stopRoutinesOf(const void* ownerComponent) {
    std::erase_if(entries_, [&](const Entry& e) { return e.routineOwner == ownerComponent; });
}

std::optional<double> TimedCalls::nextDue() const {
    std::optional<double> earliest;
    for (const Entry& e : entries_)
        if (!earliest || e.due < *earliest) earliest = e.due;
    return earliest;
}

std::size_t TimedCalls::runDue(double now) {
    // Each pass takes the earliest due entry (ties: request order). Entries scheduled while
    // running are considered too if they are already due, which keeps zero delays in this frame.
    std::size_t ran = 0;
    for (;;) {
        auto best = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due > now + kTolerance) continue;
            if (best == entries_.end() || it->due < best->due ||
                (it->due == best->due && it->sequence < best->sequence))
                best = it;
        }
        if (best == entries_.end()) return ran;
        Entry entry = std::move(*best);
        entries_.erase(best);
        ++ran;
        if (entry.controller) {
            if (entry.controller->removalPending()) continue;
            entry.controller->invoke(entry.step, StepVia::Timer);
        } else if (entry.routine) {
            double wait = -1.0;  // a routine that throws is reported and ends
            runGuarded(*entry.routineOwner, "routine", [&] { wait = entry.routine(); });
            if (wait >= 0.0) {
                entry.due = now + wait;
                entry.sequence = nextSequence_++;
                // A zero wait resumes in the next frame, not in a loop within this one.
                if (wait == 0.0) entry.due = now + 2 * kTolerance;
                entries_.push_back(std::move(entry));
            }
        }
    }
}

void TimedCalls::forgetObject(std::uint64_t objectId) {
    std::erase_if(entries_, [&](const Entry& e) { return e.ownerId == objectId; });
}

void TimedCalls::forgetComponent(const void* component) {
    std::erase_if(entries_, [&](const Entry& e) {
        return e.controller == component || e.routineOwner == component;
    });
}

void TimedCalls::clear() {
    entries_.clear();
}

}  // namespace spud
