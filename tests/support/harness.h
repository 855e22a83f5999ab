// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace spud::testing {

// The small data folder of test fixtures (tests/fixtures) and the game's own (the repository).
std::filesystem::path fixtureDir();
std::filesystem::path gameDataDir();

// An engine with every game class registered, recording its trace in memory.
class Harness {
  public:
    using Extra = std::function<void(ComponentRegistry&)>;
    explicit Harness(std::filesystem::path dataDir = fixtureDir(), std::uint32_t seed = 1,
                     Extra extra = {}, bool kiosk = false);

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    const std::vector<TraceEvent>& events() const { return events_; }
    std::vector<TraceEvent> eventsOf(const std::string& kind) const;
    // Texts of the "log" events, in order.
    std::vector<std::string> logLines() const;
    // Names of the steps run, in order.
    std::vector<std::string> stepNames() const;
    // First event of a kind whose field equals the value; null json when none.
    TraceEvent firstEvent(const std::string& kind, const std::string& field,
                          const TraceEvent& value) const;

    bool load(int index) { return engine_->loadSceneNow(index); }
    void runFrames(int frames);
    void runSeconds(double seconds);
    // Runs until the predicate holds or the time runs out; true if it held.
    template <class Predicate>
    bool runUntil(Predicate done, double maxSeconds) {
        const double end = engine_->time() + maxSeconds;
        while (!done()) {
            if (engine_->time() >= end) return false;
            engine_->step();
        }
        return true;
    }

  private:
    std::unique_ptr<Engine> engine_;
    std::vector<TraceEvent> events_;
};

}  // namespace spud::testing
