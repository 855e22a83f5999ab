// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "stages/game_components.h"

using namespace spud;

namespace {

// A zone that counts what it hears, as stage zones check names and tags.
class CountingZone : public Component {
  public:
    std::string_view className() const override { return "CountingZone"; }
    void onTriggerEnter(GameObject& other) override { count += other.tag() == "Potato"; }
    void onTriggerStay(GameObject& other) override { count += other.tag() == "Potato"; }
    void onTriggerExit(GameObject&) override { --count; }
    long count = 0;
};

// One frame of trigger detection: 100 item colliders (turned, some under a moving parent) and
// 10 zones spread over the design view, about a third of the items inside a zone.
void BM_TriggerDetect(benchmark::State& state) {
    Engine engine(EngineConfig{}, gameComponentRegistry());
    Scene& scene = engine.scene();
    GameObject* parent = nullptr;
    for (int i = 0; i < 100; ++i) {
        if (i % 10 == 0) {
            parent = &scene.create("belt" + std::to_string(i / 10));
            parent->setPosition(Vec3(-5.0f, -2.7f + 0.6f * static_cast<float>(i / 10), 0.0f));
        }
        GameObject& item = scene.create("p" + std::to_string(i), parent);
        item.setLocalPosition(Vec3(static_cast<float>(i % 10), 0.0f, 0.0f));
        item.setLocalEulerAngles(Vec3(0.0f, 0.0f, static_cast<float>(i * 17 % 90)));
        item.setTag(i % 2 ? "Potato" : "Untagged");
        item.add<BoxCollider>().setSize({0.4f, 0.3f});
    }
    std::vector<CountingZone*> zones;
    for (int z = 0; z < 10; ++z) {
        GameObject& zone = scene.create("zone" + std::to_string(z));
        zone.setPosition(
            Vec3(-4.5f + static_cast<float>(z), -2.0f + 0.45f * static_cast<float>(z), 0.0f));
        zone.add<BoxCollider>().setSize({1.2f, 1.2f});
        zones.push_back(&zone.add<CountingZone>());
    }
    engine.triggers().update(scene);
    std::size_t overlapping = 0;
    for (auto _ : state) {
        engine.triggers().update(scene);
        overlapping = engine.triggers().overlaps().size();
    }
    state.counters["pairs"] = static_cast<double>(overlapping);
    benchmark::DoNotOptimize(zones.front()->count);
}
BENCHMARK(BM_TriggerDetect)->Unit(benchmark::kMicrosecond);

}  // namespace
