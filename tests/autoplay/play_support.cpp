// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autoplay/play_support.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include "frame/sequence.h"
#include "platform/data/scene_loader.h"
#include "stages/game_components.h"
#include "support/harness.h"

namespace spud::testing {

namespace {

constexpr int kFinale = sequence::kFinale;

std::set<int> sceneIndices() {
    SceneLoader loader(gameDataDir(), gameComponentRegistry());
    std::set<int> indices;
    for (const auto& file : loader.allSceneFiles()) {
        const std::string name = file.filename().string();
        const auto dash = name.find('-');
        // The number before the first dash is the index, so "10-x.json" gives 10; a prefix that
        // isn't a number makes stoi throw.
        if (dash != std::string::npos && dash > 0) indices.insert(std::stoi(name.substr(0, dash)));
    }
    return indices;
}

}  // namespace

std::vector<int> playChain() {
    const std::set<int> have = sceneIndices();
    std::vector<int> chain;
    // Stops at the first gap: files 0, 1, 2 and 4 give the chain 0, 1, 2.
    for (int i = 0; i <= kFinale && have.count(i); ++i) chain.push_back(i);
    return chain;
}

bool chainReachesFinale(const std::vector<int>& chain) {
    return !chain.empty() && chain.back() == kFinale;
}

int sceneAfter(int scene, FinaleChoice finale) {
    if (scene == kFinale) return finale == FinaleChoice::Replay ? 1 : 0;
    return scene + 1;
}

bool longRun() {
    const char* value = std::getenv("SPUD_LONG");
    return value && std::string(value) == "1";
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

bool driveUntil(Engine& engine, InputDriver& driver, const std::function<bool()>& done,
                double maxSeconds) {
    const double end = engine.time() + maxSeconds;
    while (!done()) {
        // The condition is tested before the clock, so one met by the very last step still counts
        // as true.
        if (engine.time() >= end) return false;
        driver.beforeFrame(engine);
        engine.step();
    }
    return true;
}

}  // namespace spud::testing
