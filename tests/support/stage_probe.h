// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/collision/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "support/harness.h"

namespace spud::testing {

// A production stage on the real game data, with what its tests read of objects by name. A
// name the scene lacks throws, naming the scene, so a test fails at the line that asked.
struct StageProbe {
    Harness h;

    explicit StageProbe(std::uint32_t seed = 1) : h(gameDataDir(), seed) {}

    Scene& scene() { return h.scene(); }
    GameObject& object(const std::string& name) {
        GameObject* o = scene().find(name);
        if (!o)
            throw std::runtime_error("scene " + std::to_string(scene().index()) +
                                     " has no object \"" + name + "\"");
        return *o;
    }
    Vec3 world(const std::string& name) { return object(name).position(); }
    float alpha(const std::string& name) { return spriteOf(object(name))->alpha(); }
    int order(const std::string& name) { return spriteOf(object(name))->sortingOrder(); }
    bool colliderOn(const std::string& name) {
        auto* box = object(name).get<BoxCollider>();
        return box && box->enabled();
    }
    // How often a step has run, and a log line has been written, so far.
    int count(const std::string& step) {
        int n = 0;
        for (const auto& s : h.stepNames()) n += s == step;
        return n;
    }
    int logCount(const std::string& text) {
        const auto lines = h.logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    // Game time of the nth event of a kind with that name (and action, where given).
    double timeOf(const std::string& kind, const std::string& name, int nth = 1,
                  const std::string& action = "") {
        int seen = 0;
        for (const auto& e : h.events()) {
            if (e["ev"] != kind || e["name"] != name) continue;
            if (!action.empty() && e["action"] != action) continue;
            if (++seen == nth) return e["t"].get<double>();
        }
        ADD_FAILURE() << "no " << kind << " " << name << " #" << nth;
        return -1;
    }
};

// Expected step lists: a block repeated, and two lists one after the other.
inline std::vector<std::string> repeat(int times, const std::vector<std::string>& block) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
    return out;
}
inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The real binary played headless from a scene by an input script of tests/stages: the events
// of that scene, in order, the names of the steps among them, and everything the run printed.
// `extraArgs` go to the binary as well (`--until-scene 10`).
struct ScriptRun {
    std::vector<nlohmann::json> events;
    std::vector<std::string> steps;
    std::string output;
    int exitCode = 0;

    long times(const std::string& step) const {
        return std::count(steps.begin(), steps.end(), step);
    }
    // The steps reached one way ("button", "timer", "tween", "direct"), in order.
    std::vector<std::string> stepsVia(const std::string& via) const;
    // How often the scene logged this line.
    int logCount(const std::string& text) const;
};
ScriptRun playScript(int scene, const std::string& script, double maxSeconds,
                     const std::string& extraArgs = "");

}  // namespace spud::testing
