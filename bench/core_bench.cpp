// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "stages/game_components.h"

namespace fs = std::filesystem;
using namespace spud;

namespace {

class BenchController : public Controller {
  public:
    // The generated buttons and the pending calls in BM_Frame refer to this step by name, so the
    // string must match theirs.
    BenchController() { defineSteps<BenchController>({{"tick", &BenchController::tick}}); }
    std::string_view className() const override { return "BenchController"; }
    void tick() {}
};

// A data folder with one scene of `count` sprite objects (every fifth with a collider and a
// button).
fs::path makeData(int count) {
    // The folder name is fixed, so it is wiped first; files left by an earlier call would
    // otherwise mix with the new ones.
    const fs::path dir = fs::temp_directory_path() / "spud-bench-data";
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "assets/art");
    std::ofstream(dir / "assets/art/box.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"/>";
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"camera", nlohmann::json::object()}});
    objects.push_back({{"name", "controller"}, {"components", {{{"class", "BenchController"}}}}});
    // The camera and the controller count towards the total, so 200 gives obj0 to obj197.
    for (int i = 0; i < count - 2; ++i) {
        // Twenty to a row, half a unit apart; i / 20 is an integer division that gives the row.
        // Object 25 is column 5 of row 1, at (-2.5, -2.5).
        nlohmann::json o = {
            {"name", "obj" + std::to_string(i)},
            {"position", {i % 20 * 0.5 - 5, i / 20 * 0.5 - 3, 0}},
            {"sprite", {{"asset", "art/box.svg"}, {"size", {0.4, 0.4}}, {"order", i % 7}}}};
        if (i % 5 == 0) {
            o["collider"] = {{"size", {0.4, 0.4}}};
            o["button"] = {{"step", "tick"}};
        }
        // obj10 hangs under obj9, obj20 under obj19; a parent is thus written before its child and
        // has no parent itself.
        if (i > 0 && i % 10 == 0) o["parent"] = "obj" + std::to_string(i - 1);
        objects.push_back(o);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(dir / "scenes/0-bench.json")
        << nlohmann::json{{"name", "bench"}, {"objects", objects}}.dump(1);
    return dir;
}

ComponentRegistry registry() {
    ComponentRegistry r = gameComponentRegistry();
    r.add<BenchController>("BenchController");
    return r;
}

void BM_SceneLoad(benchmark::State& state) {
    const fs::path data = makeData(200);
    Engine engine(EngineConfig{data, 1}, registry());
    SceneLoader loader(data, engine.registry());
    for (auto _ : state) {
        // The result is dropped at the end of each pass, so its destruction is timed too.
        LoadedScene loaded = loader.load(0, engine.scene());
        benchmark::DoNotOptimize(loaded.objects.data());
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
    const fs::path data = makeData(200);
    Engine engine(EngineConfig{data, 1}, registry());
    engine.log().setStream(nullptr);
    if (!engine.loadSceneNow(0)) state.SkipWithError("scene did not load");
    auto* controller = engine.scene().find("controller")->get<BenchController>();
    // Fifty calls that stay pending for the whole run.
    for (int i = 0; i < 50; ++i) controller->invokeAfter(StepName::unchecked("tick"), 1e9 + i);
    engine.step();
    for (auto _ : state) engine.step();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
