// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage2/scene2.h"

#include "frame/game_manager.h"
#include "kit/pulse_effects.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "stages/stage2/handles.h"

namespace spud {

namespace {

// Every step of scene2 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene2>(
    {
        {"LeftDrag", &scene2::LeftDrag},
        {"RightDrag", &scene2::RightDrag},
        {"TruckIn", &scene2::TruckIn},
        {"Dragg", &scene2::Dragg},
        {"BoriDrag1", &scene2::BoriDrag1},
        {"BoriDrag2", &scene2::BoriDrag2},
        {"TruckOut", &scene2::TruckOut},
        {"TruckOut1", &scene2::TruckOut1},
        {"Pause1", &scene2::Pause1},
        {"Resume1", &scene2::Resume1},
    },
    kStageTailSteps);

constexpr double kFirstDrags = 0.5;
constexpr int kFirstLeftPlant = 5, kLastLeftPlant = 10;
constexpr int kFirstRightPlant = 1, kLastRightPlant = 4;
// Both ends are included: 10 - 5 + 1 = 6 plants on the left and 4 - 1 + 1 = 4 on the right.
constexpr int kLeftPlants = kLastLeftPlant - kFirstLeftPlant + 1;
constexpr int kRightPlants = kLastRightPlant - kFirstRightPlant + 1;
constexpr double kTruckCallDelay = 1.0;

constexpr float kTruckY = 0.11f;
constexpr float kTruckParkedX = 2.05f;
constexpr float kTruckGoneX = 8.5f;
constexpr float kTruckSpeed = 1.0f;
constexpr float kWheelTurnIn = 1080.0f;
constexpr float kWheelTurnOut = -1080.0f;
constexpr float kWheelSpeed = 360.0f;
constexpr double kSackDrags = 0.5;
// Longer than the last sack's slide in TruckCollider, which takes 0.3 + 0.7 = 1.0 seconds, so the
// sack is on the bed before the truck moves.
constexpr double kTruckLeaves = 1.3;

constexpr const char* kWheels[] = {"tyre1", "tyre2", "tyre3"};

GameManager& state() {
    return GameManager::Instance();
}

}  // namespace

scene2::scene2() : StageController(stageTailRow(2)) {
    defineSteps(kSteps);
}

void scene2::onStart() {
    pg = true;
    invokeAfter(kSteps("LeftDrag"), kFirstDrags);
    invokeAfter(kSteps("RightDrag"), kFirstDrags);
}

// ---- Plants ----

void scene2::LeftDrag() {
    for (int n = kFirstLeftPlant; n <= kLastLeftPlant; ++n)
        if (GameObject* plant = scene().find("plant", n)) {
            plant->add<s2_Drag1>();
            plant->add<ButtonEffect>();
        }
}

void scene2::RightDrag() {
    for (int n = kFirstRightPlant; n <= kLastRightPlant; ++n)
        if (GameObject* plant = scene().find("plant", n)) {
            plant->add<s2_Drag2>();
            plant->add<ButtonEffect>();
        }
}

void scene2::eachFrame() {
    if (state().LeftCount == kLeftPlants && state().RightCount == kRightPlants && pg) {
        pg = false;
        invokeAfter(kSteps("TruckIn"), kTruckCallDelay);
    }
}

// ---- The truck arrives ----

void scene2::TruckIn() {
    state().LeftCount = 0;
    state().RightCount = 0;
    callDirect("Resume1");
    tween("truck", TweenRequest::move()
                       .to(kTruckParkedX, kTruckY)
                       .speed(kTruckSpeed)
                       .easing("linear")
                       .then(kSteps("Dragg")));
    for (const char* wheel : kWheels)
        tween(wheel, TweenRequest::rotate()
                         .to(std::nullopt, std::nullopt, kWheelTurnIn)
                         .speed(kWheelSpeed)
                         .easing("linear")
                         .looping(LoopMode::Loop));
}

void scene2::Dragg() {
    callDirect("Pause1");
    invokeAfter(kSteps("BoriDrag1"), kSackDrags);
    invokeAfter(kSteps("BoriDrag2"), kSackDrags);
}

// ---- Sacks ----

void scene2::BoriDrag1() {
    makeSackDraggable(1, kFirstLeftPlant, kLastLeftPlant, state().LeftCount);
}

void scene2::BoriDrag2() {
    makeSackDraggable(2, kFirstRightPlant, kLastRightPlant, state().RightCount);
}

// Sack 1 comes with plants 5 to 10 and LeftCount, sack 2 with plants 1 to 4 and RightCount. The
// count is a reference into GameManager, so clearing it here clears what the zones see.
void scene2::makeSackDraggable(int sack, int firstPlant, int lastPlant, int& count) {
    GameObject* bag = scene().find("bori", sack);
    // The plants ride in the sack from now on, wherever it is dragged.
    for (int n = firstPlant; n <= lastPlant; ++n)
        if (GameObject* plant = scene().find("plant", n)) plant->setParent(bag, true);
    count = 0;
    scene().setAlpha(buildName("Arrow", sack), 1.0f);
    if (!bag) return;
    if (auto* box = bag->get<BoxCollider>()) box->setEnabled(true);
    bag->add<s2_Drag3>();
}

// ---- The truck leaves ----

void scene2::TruckOut() {
    state().BoriCount = 0;
    GameObject* truck = scene().find("truck");
    for (int sack = 1; sack <= 2; ++sack)
        if (GameObject* bag = scene().find("bori", sack); bag && truck) bag->setParent(truck, true);
    invokeAfter(kSteps("TruckOut1"), kTruckLeaves);
}

void scene2::TruckOut1() {
    callDirect("Resume1");
    tween("truck", TweenRequest::move()
                       .to(kTruckGoneX, kTruckY)
                       .speed(kTruckSpeed)
                       .easing("linear")
                       .then(kSteps("step20")));
    for (const char* wheel : kWheels)
        tween(wheel, TweenRequest::rotate()
                         .to(std::nullopt, std::nullopt, kWheelTurnOut)
                         .speed(kWheelSpeed)
                         .easing("linear")
                         .looping(LoopMode::Loop));
}

void scene2::Pause1() {
    scene().stopSound("trucksound");
    for (const char* wheel : kWheels) scene().pauseTweens(wheel);
}

void scene2::Resume1() {
    scene().playSound("trucksound");
    for (const char* wheel : kWheels) scene().resumeTweens(wheel);
}

// Every plant is counted before the truck comes; the zones are found by name and call this
// controller by its object's name; "Arrow" is the only sign of where a sack goes.
NeededObjects scene2::neededObjects() const {
    NeededObjects needed = StageController::neededObjects();
    // Ten is the highest plant number on either side, so this one range covers the right-hand
    // plants too.
    needed.add({"scene2", "LeftCollider", "RightCollider", "truck", "TruckCollider", "Arrow"})
        .numbered("bori", 2)
        .numbered("plant", kLastLeftPlant);
    return needed;
}

}  // namespace spud
