// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_count.h"
#include "frontend/sdl/scene_drawer.h"
#include "frontend/sdl/sdl_handles.h"
#include "platform/core/engine.h"
#include "stages/game_components.h"

using namespace spud;

namespace {

// What a frame of a game scene left alone costs the drawing thread besides its pixels: the
// engine's step, then planning the frame and comparing it with the last (drawChanges; what
// it draws in these scenes is a few small rectangles), at 1920x1080 on the software renderer,
// after 10 s of settling. Counters: the step's and the drawer's microseconds and the heap
// allocations a frame makes. With a second argument of 1 the engine does not step: the same
// state is planned and compared again and found unchanged, so draw_us is what planning a
// frame and comparing it costs.
void BM_IdleFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    {
        const int width = 1920, height = 1080;
        sdl::WindowHandle window(SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN));
        sdl::RendererHandle renderer(
            window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
        Engine engine(EngineConfig{SPUD_SOURCE_DIR, 1}, gameComponentRegistry());
        engine.log().setStream(nullptr);
        engine.setViewport({width, height});
        if (!renderer || !engine.loadSceneNow(static_cast<int>(state.range(0)))) {
            state.SkipWithError("no renderer or no scene");
        } else {
            sdl::SceneDrawer drawer(renderer.get(), SPUD_SOURCE_DIR);
            auto frame = [&] {
                engine.step();
                drawer.drawChanges(engine);
            };
            for (int i = 0; i < 600; ++i) {
                frame();
                drawer.textures().waitForBackground();
            }
            using Clock = std::chrono::steady_clock;
            Clock::duration stepping{}, drawing{};
            const bool replanOnly = state.range(1) == 1;
            const std::uint64_t before = bench::allocationCount();
            for (auto _ : state) {
                // Replanning only: the same state again, a frame in which nothing changed
                // (its planning and the comparison with the last frame; nothing is drawn).
                const auto start = Clock::now();
                if (!replanOnly) engine.step();
                const auto stepped = Clock::now();
                drawer.drawChanges(engine);
                drawing += Clock::now() - stepped;
                stepping += stepped - start;
            }
            const auto perFrame = [&](double total) {
                return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
            };
            state.counters["allocations"] =
                perFrame(static_cast<double>(bench::allocationCount() - before));
            if (!replanOnly)
                state.counters["step_us"] =
                    perFrame(std::chrono::duration<double, std::micro>(stepping).count());
            state.counters["draw_us"] =
                perFrame(std::chrono::duration<double, std::micro>(drawing).count());
        }
    }
    SDL_Quit();
}
BENCHMARK(BM_IdleFrame)->ArgsProduct({{0, 3, 5, 8, 10}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
