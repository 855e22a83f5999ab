// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "alloc_count.h"
#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "stages/game_components.h"

using namespace spud;

namespace {

class BenchStage : public Controller {
  public:
    BenchStage() { defineSteps<BenchStage>({{"cd1", &BenchStage::cd1}}); }
    std::string_view className() const override { return "BenchStage"; }
    void cd1() {}
};

// Endless tweens of every kind and several curves, as the busiest scenes run them.
TweenRequest endless(int i) {
    switch (i % 3) {
        case 0:
            return TweenRequest::move()
                .to(1.0f + static_cast<float>(i % 7), 2.0f)
                .time(2)
                .easing("easeInOutExpo")
                .looping(LoopMode::PingPong);
        case 1:
            return TweenRequest::scale()
                .to(1.1f, 1.1f)
                .time(0.5f)
                .easing("easeOutElastic")
                .looping(LoopMode::PingPong);
        default:
            return TweenRequest::rotate()
                .to({}, {}, -1080.0f)
                .speed(45)
                .easing("linear")
                .looping(LoopMode::Loop);
    }
}

// Heap allocations over the whole timed loop (all frames together): 0 in a steady state.
void reportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocations"] = static_cast<double>(bench::allocationCount() - before);
}

// One tween phase advancing N running tweens, one per object.
void BM_TweenAdvance(benchmark::State& state) {
    Engine engine(EngineConfig{std::filesystem::temp_directory_path(), 1}, gameComponentRegistry());
    Scene& scene = engine.scene();
    const int count = static_cast<int>(state.range(0));
    // Built in one go: the scene indexes its objects once per adoption.
    std::vector<std::unique_ptr<GameObject>> made;
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<GameObject>(scene, "obj" + std::to_string(i), scene.nextId());
        o->setLocalPosition(
            Vec3(static_cast<float>(i % 20) * 0.5f, static_cast<float>(i / 20) * 0.5f, 0.0f));
        made.push_back(std::move(o));
    }
    scene.adopt(std::move(made));
    for (int i = 0; i < count; ++i)
        engine.tweens().request(*scene.objects()[static_cast<std::size_t>(i)], endless(i));
    for (int i = 0; i < 3; ++i) engine.tweens().advance(scene, Engine::kFrameTime);
    std::uint64_t before = 0;
    for (auto _ : state) {
        // Counted from the first timed frame on, so the library's own set-up stays out.
        if (before == 0) before = bench::allocationCount();
        engine.tweens().advance(scene, Engine::kFrameTime);
    }
    reportAllocations(state, before);
    // Seconds per tween (shown as e.g. "25n").
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenAdvance)->Arg(3)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The cloud request of every frame, identical to the running move of an object that also
// runs a scale and a rotate tween: the request, and the frame's start that drops it.
void BM_TweenDuplicateRequest(benchmark::State& state) {
    Engine engine(EngineConfig{std::filesystem::temp_directory_path(), 1}, gameComponentRegistry());
    Scene& scene = engine.scene();
    GameObject& cloud = scene.create("cloud1");
    cloud.setLocalPosition(Vec3(-6.0f, 1.98f, 0.0f));
    auto& stage = scene.create("scene1").add<BenchStage>();
    const TweenRequest drift = TweenRequest::move()
                                   .to(6.0f, 1.98f)
                                   .speed(1e-6f)
                                   .easing("linear")
                                   .then(StepName::unchecked("cd1"));
    engine.tweens().request(cloud, drift, &stage);
    engine.tweens().request(
        cloud, TweenRequest::scale().to(1.1f, 1.1f).time(0.5f).looping(LoopMode::PingPong));
    engine.tweens().request(
        cloud, TweenRequest::rotate().to({}, {}, 10.0f).time(0.5f).looping(LoopMode::PingPong));
    engine.tweens().advance(scene, Engine::kFrameTime);
    // One duplicate first, so the engine's lists have grown to their steady size.
    engine.tweens().request(cloud, drift, &stage);
    engine.tweens().advance(scene, Engine::kFrameTime);
    std::uint64_t before = 0;
    for (auto _ : state) {
        if (before == 0) before = bench::allocationCount();
        engine.tweens().request(cloud, drift, &stage);
        engine.tweens().advance(scene, Engine::kFrameTime);
    }
    reportAllocations(state, before);
    if (engine.tweens().count() != 3) state.SkipWithError("the duplicate was not dropped");
}
BENCHMARK(BM_TweenDuplicateRequest)->Unit(benchmark::kNanosecond);

}  // namespace
