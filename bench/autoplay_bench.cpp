// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/child_choice.h"
#include "app/autoplay/child_view.h"
#include "platform/core/engine.h"
#include "stages/game_components.h"

using namespace spud;

namespace {

std::unique_ptr<Engine> gameEngine() {
    auto engine =
        std::make_unique<Engine>(EngineConfig{SPUD_SOURCE_DIR, 1}, gameComponentRegistry());
    engine->log().setStream(nullptr);
    return engine;
}

// One play-through by the self-playing child, from the main menu until it is back at the
// start of the next (the loading stage after the finale, or the menu while the game ends early).
void BM_AutoplayPlayThrough(benchmark::State& state) {
    double gameSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        auto engine = gameEngine();
        engine->loadSceneNow(0);
        Autoplay child(AutoplaySettings{});
        bool leftMenu = false;
        for (;;) {
            child.beforeFrame(*engine);
            engine->step();
            const int index = engine->scene().index();
            if (index != 0) leftMenu = true;
            if (leftMenu && (index == 0 || (index == 1 && engine->time() > 60.0))) break;
            if (engine->time() > 3600.0) {
                state.SkipWithError("the child did not get through in an hour of game time");
                break;
            }
        }
        gameSeconds += engine->time();
        frames += engine->frame();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayPlayThrough)->Unit(benchmark::kMillisecond);

// What the child does every frame: look at the screen and choose (stage 1, shovel waiting).
void BM_ChildChoosesInStage1(benchmark::State& state) {
    auto engine = gameEngine();
    if (!engine->loadSceneNow(2)) {
        state.SkipWithError("no stage 1 scene");
        return;
    }
    for (int i = 0; i < 120; ++i) engine->step();
    const ChildView view(*engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(chooseIntent(view, FinaleChoice::Replay, nullptr));
}
BENCHMARK(BM_ChildChoosesInStage1)->Unit(benchmark::kMicrosecond);

}  // namespace
