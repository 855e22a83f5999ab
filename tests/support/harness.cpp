// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/harness.h"

#include <cmath>
#include <cstdlib>

#include "stages/game_components.h"

namespace {
// Every test's temporary files (and those of the game runs it starts) go to this build's own
// folder rather than a shared /tmp, so two builds or two users never meet over a fixed name.
const bool kTemporaryFilesInTheBuild = [] { return setenv("TMPDIR", SPUD_TEST_TMP, 1) == 0; }();
}  // namespace

namespace spud::testing {

std::filesystem::path fixtureDir() {
    return std::filesystem::path(SPUD_TEST_DIR) / "fixtures";
}
std::filesystem::path gameDataDir() {
    return std::filesystem::path(SPUD_SOURCE_DIR);
}

Harness::Harness(std::filesystem::path dataDir, std::uint32_t seed, Extra extra, bool kiosk) {
    EngineConfig config;
    config.kiosk = kiosk;
    config.dataDir = std::move(dataDir);
    config.seed = seed;
    ComponentRegistry registry = gameComponentRegistry();
    if (extra) extra(registry);
    engine_ = std::make_unique<Engine>(config, std::move(registry));
    engine_->trace().addListener([this](const TraceEvent& e) { events_.push_back(e); });
    engine_->log().setStream(nullptr);
}

std::vector<TraceEvent> Harness::eventsOf(const std::string& kind) const {
    std::vector<TraceEvent> out;
    for (const auto& e : events_)
        if (e["ev"] == kind) out.push_back(e);
    return out;
}

std::vector<std::string> Harness::logLines() const {
    std::vector<std::string> out;
    for (const auto& e : eventsOf("log")) out.push_back(e["text"].get<std::string>());
    return out;
}

std::vector<std::string> Harness::stepNames() const {
    std::vector<std::string> out;
    for (const auto& e : eventsOf("step")) out.push_back(e["name"].get<std::string>());
    return out;
}

TraceEvent Harness::firstEvent(const std::string& kind, const std::string& field,
                               const TraceEvent& value) const {
    // The contains test must come before the lookup, because reading a missing key from a const
    // json object is undefined.
    for (const auto& e : events_)
        if (e["ev"] == kind && e.contains(field) && e[field] == value) return e;
    return TraceEvent();
}

void Harness::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step();
}

void Harness::runSeconds(double seconds) {
    // Rounds to the nearest frame, so a quotient just under 30 still runs 30 frames.
    runFrames(static_cast<int>(std::lround(seconds / Engine::kFrameTime)));
}

}  // namespace spud::testing
