// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage4/scene4.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "stages/stage4/handles.h"

namespace spud {

namespace {

// Every step of scene4 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene4>(
    {
        {"TextShow", &scene4::TextShow},
        {"TextDisp", &scene4::TextDisp},
        {"AddDrag", &scene4::AddDrag},
        {"move1", &scene4::move1},
        {"move2", &scene4::move2},
        {"move3", &scene4::move3},
        {"move4", &scene4::move4},
        {"bar", &scene4::bar},
        {"bar2", &scene4::bar2},
        {"bar3", &scene4::bar3},
        {"bar4", &scene4::bar4},
        {"Dest", &scene4::Dest},
    },
    kStageTailSteps);

// The picture cue.
constexpr double kTextShowDelay = 0.5;
// Counted from the start of the pop, so the text stands at full size for 3.5 - 0.5 = 3.0 seconds.
constexpr double kTextShownFor = 3.5;
constexpr float kTextShownScale = 1.0f, kTextPopTime = 0.5f;
constexpr float kTextHiddenScale = 0.0f, kTextShrinkTime = 0.3f;

// Picking starts just before the belt moves.
constexpr double kConveyorStartDelay = 0.6;
constexpr double kAddDragDelay = 0.5;
constexpr int kPotatoes = 20;

// The conveyor. "bar" circulates 10 units to the left of the other three segments; every
// segment covers the same circuit.
constexpr float kBeltSpeed = 2.0f;
constexpr float kBeltY = 0.0f;
// Both circuits are 39.6 units long: 9.8 + 29.8 and 19.8 + 19.8. With one speed for all, the
// segments keep their spacing lap after lap, so a change to one pair needs the same change in the
// other.
constexpr float kFirstSegmentEndX = 9.8f, kFirstSegmentStartX = -29.8f;
constexpr float kSegmentEndX = 19.8f, kSegmentStartX = -19.8f;

// The nine potatoes that are not damaged.
constexpr std::array<int, 9> kGoodPotatoes{1, 2, 4, 7, 9, 12, 14, 17, 19};

}  // namespace

scene4::scene4() : StageController(stageTailRow(4)) {
    defineSteps(kSteps);
}

void scene4::onStart() {
    invokeAfter(kSteps("TextShow"), kTextShowDelay);
}

void scene4::TextShow() {
    tween("text", TweenRequest::scale()
                      .to(kTextShownScale, kTextShownScale)
                      .time(kTextPopTime)
                      .easing("easeInOutBounce"));
    invokeAfter(kSteps("TextDisp"), kTextShownFor);
}

void scene4::TextDisp() {
    tween("text", TweenRequest::scale()
                      .to(kTextHiddenScale, kTextHiddenScale)
                      .time(kTextShrinkTime)
                      .easing("easeInOutElastic"));
    invokeAfter(kSteps("move1"), kConveyorStartDelay);
    invokeAfter(kSteps("move2"), kConveyorStartDelay);
    invokeAfter(kSteps("move3"), kConveyorStartDelay);
    invokeAfter(kSteps("move4"), kConveyorStartDelay);
    invokeAfter(kSteps("AddDrag"), kAddDragDelay);
}

void scene4::AddDrag() {
    if (GameObject* belt = scene().find("belt"))
        if (auto* animation = belt->get<Animator>()) animation->play();
    // All twenty potatoes can be dragged, the good ones too; only the bucket's zone tells them
    // apart, by the "damage" group.
    for (int n = 1; n <= kPotatoes; ++n)
        if (GameObject* potato = scene().find("p", n)) potato->add<s4_Drag1>();
}

void scene4::runSegment(const char* segment, float endX, StepName onArrival) {
    tween(segment,
          TweenRequest::move().to(endX, kBeltY).speed(kBeltSpeed).easing("linear").then(onArrival));
}

void scene4::restartSegment(const char* segment, float startX, const char* move) {
    if (GameObject* s = scene().find(segment)) s->setLocalPosition(Vec3(startX, kBeltY, 0.0f));
    // Called directly, so the segment sets off again without a timer's pause at the start of its
    // lap.
    callDirect(move);
}

void scene4::move1() {
    runSegment("bar", kFirstSegmentEndX, kSteps("bar"));
}
void scene4::move2() {
    runSegment("bar2", kSegmentEndX, kSteps("bar2"));
}
void scene4::move3() {
    runSegment("bar3", kSegmentEndX, kSteps("bar3"));
}
void scene4::move4() {
    runSegment("bar4", kSegmentEndX, kSteps("bar4"));
}

void scene4::bar() {
    restartSegment("bar", kFirstSegmentStartX, "move1");
}
void scene4::bar2() {
    restartSegment("bar2", kSegmentStartX, "move2");
}
void scene4::bar3() {
    restartSegment("bar3", kSegmentStartX, "move3");
}
void scene4::bar4() {
    restartSegment("bar4", kSegmentStartX, "move4");
}

void scene4::Dest() {
    // Takes the handles off the good potatoes only; the damaged ones can still be dragged.
    for (int n : kGoodPotatoes)
        if (GameObject* potato = scene().find("p", n)) potato->removeAll<s4_Drag1>();
}

// The belt segments run in loops of their own; the stage ends when every damaged potato is in
// the bucket, whose zone calls this controller by its object's name.
NeededObjects scene4::neededObjects() const {
    NeededObjects needed = StageController::neededObjects();
    needed.add({"scene4", "bar", "bar2", "bar3", "bar4", "balti", "BaltiCollider", "Arrow"});
    // Adds each number that is not in the good list: 20 - 9 = 11 names, from "p3" to "p20". This
    // must agree with the eleven that BaltiCollider counts, or the stage could not end.
    for (int n = 1; n <= kPotatoes; ++n)
        if (std::find(kGoodPotatoes.begin(), kGoodPotatoes.end(), n) == kGoodPotatoes.end())
            needed.names.push_back(buildName("p", n));
    return needed;
}

}  // namespace spud
