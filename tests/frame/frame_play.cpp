// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/frame_play.h"

#include <gtest/gtest.h>

#include <fstream>

#include "frame/parental_gate.h"
#include "platform/core/game_object.h"
#include "platform/render/text.h"
#include "support/finger.h"

namespace fs = std::filesystem;

namespace spud::testing {

fs::path gameScenesOnly(const std::string& label, std::initializer_list<int> indices,
                        bool stageOneStandIn) {
    const fs::path dir = fs::temp_directory_path() / ("spud-frame-" + label);
    // Clears what an earlier run with the same label left, since copying and linking fail on names
    // that exist; remove_all deletes links without following them, so the real assets stay.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directory_symlink(gameDataDir() / "assets", dir / "assets");
    for (const auto& entry : fs::directory_iterator(gameDataDir() / "scenes")) {
        const std::string name = entry.path().filename().string();
        // The dash is part of the prefix, so index 1 matches "1-" but not "10-".
        for (int index : indices)
            if (name.rfind(std::to_string(index) + "-", 0) == 0)
                fs::copy_file(entry.path(), dir / "scenes" / name);
    }
    // The shared pieces (the grown-up gate, the parent's home button) come with every scene.
    fs::create_directory_symlink(gameDataDir() / "scenes" / "pieces", dir / "scenes" / "pieces");
    if (stageOneStandIn)
        std::ofstream(dir / "scenes" / "2-standin.json")
            << R"({"name": "standin", "objects": [{"name": "Main Camera", "position": [0, 0, -10], "camera": {}}]})";
    return dir;
}

void tap(Harness& h, const std::string& objectName) {
    GameObject* object = h.scene().find(objectName);
    ASSERT_NE(object, nullptr) << "no object \"" << objectName << "\" to tap";
    testing::Finger(h.engine()).tap(Vec2(object->position()));
}

void hold(Harness& h, const std::string& objectName, double seconds) {
    GameObject* object = h.scene().find(objectName);
    ASSERT_NE(object, nullptr) << "no object \"" << objectName << "\" to hold";
    // The pointer takes screen coordinates, converted once here; the finger doesn't follow an
    // object that moves during the hold.
    const Vec3 screen = h.engine().worldToScreen(object->position());
    h.engine().pointer().fingerDown(Vec2(screen.x, screen.y));
    h.runSeconds(seconds);
    h.engine().pointer().fingerUp();
    h.runFrames(1);
}

std::string gateTile(Harness& h, bool right) {
    GameObject* gateObject = h.scene().find("gate");
    if (!gateObject) return {};
    const ParentalGate* gate = gateObject->get<ParentalGate>();
    if (!gate || gate->codeLeft().empty()) return {};
    const int next = gate->codeLeft().front();
    return "gateKey" + std::to_string(right ? next : (next + 1) % 10);
}

void passGate(Harness& h) {
    hold(h, "gateHold", 3.1);
    const ParentalGate* gate = h.scene().find("gate")->get<ParentalGate>();
    ASSERT_FALSE(gate->codeLeft().empty()) << "the gate asks for no code after a full hold";
    while (!gate->codeLeft().empty()) tap(h, gateTile(h, true));
}

void backKey(Harness& h) {
    h.engine().pointer().backKeyReleased();
    h.runFrames(1);
}

std::vector<double> stepTimes(const Harness& h, const std::string& step) {
    std::vector<double> out;
    for (const auto& e : h.eventsOf("step"))
        if (e["name"] == step) out.push_back(e["t"].get<double>());
    return out;
}

// Reads the trace, not the engine, and gives -1 when no scene load was recorded.
int currentScene(const Harness& h) {
    const auto loads = h.eventsOf("scene_load");
    return loads.empty() ? -1 : loads.back()["index"].get<int>();
}

}  // namespace spud::testing
