// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage5/scene5.h"

#include "frame/game_manager.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/animator.h"
#include "stages/stage5/handles.h"

namespace spud {

namespace {

// Every step of scene5 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene5>(
    {
        {"PotatoMove1", &scene5::PotatoMove1},
        {"PotatoMovingUp", &scene5::PotatoMovingUp},
        {"CutterIn", &scene5::CutterIn},
        {"CutterDrag", &scene5::CutterDrag},
        {"CutterOut", &scene5::CutterOut},
        {"UpButtonTrue", &scene5::UpButtonTrue},
        {"UpBtn", &scene5::UpBtn},
        {"PotatoDown", &scene5::PotatoDown},
        {"Camera1", &scene5::Camera1},
        {"PotatoMoveRight", &scene5::PotatoMoveRight},
        {"PotatoDrag", &scene5::PotatoDrag},
        {"PotatoMovingDiagonal", &scene5::PotatoMovingDiagonal},
        {"PotatoNeechy", &scene5::PotatoNeechy},
        {"ButtonTrue1", &scene5::ButtonTrue1},
        {"Button1", &scene5::Button1},
        {"PotatoCuttingDown", &scene5::PotatoCuttingDown},
        {"PotatoOut", &scene5::PotatoOut},
    },
    kStageTailSteps);

constexpr int kPotatoes = 6;
constexpr double kFirstPotato = 0.5;
constexpr double kPhaseEndDelay = 0.5;
constexpr float kStepDelay = 0.1f;

// Belt and lift: each potato rides to the foot of the lift, then up to its height.
constexpr float kLiftX = -3.045f, kBeltY = -2.223f;
constexpr float kBeltRideTime = 2.0f, kLiftRideTime = 1.0f;

// The peeler flies in, and out to the left once every potato is peeled.
constexpr float kCutterRestX = -5.729f, kCutterRestY = -0.275f;
constexpr float kCutterInTime = 1.0f;
constexpr float kCutterOutX = -13.045f, kCutterOutTime = 1.0f;

// A potato comes down the lift.
constexpr double kPotatoDownDelay = 0.5;
constexpr float kPotatoDownTime = 0.7f;

// Camera pan, the ride to the drop area, the climb up the ramp and the settling in the hopper.
constexpr float kCameraX = 4.8f, kCameraY = 0.0f;
constexpr float kCameraTime = 2.0f, kCameraDelay = 0.2f;
constexpr float kDropAreaX = 1.0f;
constexpr float kRideRightTime = 0.7f;
constexpr float kRampTopX = 5.316f, kRampTopY = 0.88f;
constexpr float kClimbTime = 1.7f;
constexpr float kSettleTime = 0.7f;

// Slicing: the machine runs for a while before the slices come out and ride away.
constexpr double kSlicingTime = 2.0;
constexpr float kOutletX = 6.75f, kSliceBeltY = -2.1f, kOutletTime = 0.7f;
constexpr float kSlicesAwayX = 10.3f, kSlicesAwayTime = 1.2f;

GameManager& state() {
    return GameManager::Instance();
}

}  // namespace

scene5::scene5() : StageController(stageTailRow(5)) {
    defineSteps(kSteps);
}

void scene5::configure(FieldReader& fields) {
    // A value read here lasts only until onStart, which sets the counter to 0.
    fields.read("counter", counter);
}

void scene5::onCreated() {
    // What the file lacked was reported as it loaded; a marker lost later is reported when read.
    for (const auto& name : neededObjects().names)
        if (!scene().find(name)) reported_.insert(name);
}

void scene5::onStart() {
    counter = 0;
    for (const char* button : {"button1", "Up", "Down"}) scene().setButtonEnabled(button, false);
    invokeAfter(kSteps("PotatoMove1"), kFirstPotato);
}

// ---- Belt ----

void scene5::PotatoMove1() {
    ++counter;
    state().ColliderCount = counter;
    if (counter > kPotatoes) {
        counter = 0;
        state().ColliderCount = 0;
        scene().stopAnimation("belt");
        invokeAfter(kSteps("CutterIn"), kPhaseEndDelay);
        return;
    }
    playBelt();
    tween(current("p"), TweenRequest::move()
                            .to(kLiftX, kBeltY)
                            .time(kBeltRideTime)
                            .after(kStepDelay)
                            .easing("linear")
                            .then(kSteps("PotatoMovingUp")));
}

void scene5::PotatoMovingUp() {
    const Vec3 height = marker("cut", Vec3(kLiftX, kBeltY, 0.0f));
    tween(current("p"), TweenRequest::move()
                            .to(kLiftX, height.y)
                            .time(kLiftRideTime)
                            .after(kStepDelay)
                            .easing("linear")
                            .then(kSteps("PotatoMove1")));
}

// ---- Peeling ----

void scene5::CutterIn() {
    scene().playParticles("spiral1");
    scene().playSound("coolsound");
    tween("cutter", TweenRequest::move()
                        .to(kCutterRestX, kCutterRestY)
                        .time(kCutterInTime)
                        .after(kStepDelay)
                        .easing("easeOutBounce")
                        .then(kSteps("CutterDrag")));
}

void scene5::CutterDrag() {
    scene().setAlpha("Arrow1", 1.0f);
    // The handle is added after the fly-in has finished, so dragging does not compete with that
    // tween. No step is scheduled from here; the sixth peeled potato continues the chain through
    // CutterOut.
    if (GameObject* cutter = scene().find("cutter")) cutter->add<s5_Drag1>();
    setColliderEnabled("cutter", true);
}

void scene5::CutterOut() {
    state().LeftCount = 0;
    if (GameObject* cutter = scene().find("cutter")) {
        cutter->removeAll<s5_Drag1>();
        if (auto* box = cutter->get<BoxCollider>()) cutter->remove(*box);
    }
    scene().setAlpha("Arrow", 0.0f);
    scene().playParticles("Hit1");
    scene().playSound("bestsound");
    tween("cutter", TweenRequest::move()
                        .to(kCutterOutX)
                        .time(kCutterOutTime)
                        .after(kStepDelay)
                        .easing("easeInOutElastic")
                        .then(kSteps("UpButtonTrue")));
}

// ---- The "Up" button ----

void scene5::UpButtonTrue() {
    ++counter;
    if (counter > kPotatoes) {
        counter = 0;
        invokeAfter(kSteps("Camera1"), kPhaseEndDelay);
        return;
    }
    scene().setAlpha("Arrow2", 1.0f);
    scene().setButtonEnabled("Up", true);
    scene().setAlpha("Up", 1.0f);
    scene().setAlpha("Down", 0.0f);
}

void scene5::UpBtn() {
    scene().setAlpha("Arrow2", 0.0f);
    scene().setButtonEnabled("Up", false);
    scene().setAlpha("Up", 0.0f);
    scene().setAlpha("Down", 1.0f);
    invokeAfter(kSteps("PotatoDown"), kPotatoDownDelay);
}

void scene5::PotatoDown() {
    // The lift empties from the bottom: p6 first, p1 last.
    tween(buildName("p", kPotatoes + 1 - counter), TweenRequest::move()
                                                       .to(kLiftX, kBeltY)
                                                       .time(kPotatoDownTime)
                                                       .after(kStepDelay)
                                                       .easing("linear")
                                                       .then(kSteps("UpButtonTrue")));
}

// ---- Into the slicer ----

void scene5::Camera1() {
    const Camera* camera = engine().camera();
    // A scene without a camera was reported when it was loaded.
    if (!camera) return;
    tween(camera->gameObject().name(), TweenRequest::move()
                                           .to(kCameraX, kCameraY)
                                           .time(kCameraTime)
                                           .after(kCameraDelay)
                                           .easing("linear")
                                           .then(kSteps("PotatoMoveRight")));
}

void scene5::PotatoMoveRight() {
    if (!nextPotato()) {
        scene().stopAnimation("belt");
        invokeAfter(kSteps("ButtonTrue1"), kPhaseEndDelay);
        return;
    }
    playBelt();
    tween(current("p"), TweenRequest::move()
                            .to(kDropAreaX, kBeltY)
                            .time(kRideRightTime)
                            .after(kStepDelay)
                            .easing("linear")
                            .then(kSteps("PotatoDrag")));
}

void scene5::PotatoDrag() {
    scene().setAlpha("Arrow5", 1.0f);
    const std::string potato = current("p");
    // Each potato gets its handle on reaching the drop area, so those still waiting have none yet.
    // The counter stays unchanged during the drag, which is why PotatoMovingDiagonal can find the
    // dropped potato with current("p").
    if (GameObject* p = scene().find(potato)) p->add<s5_Drag2>();
    setColliderEnabled(potato, true);
    scene().stopAnimation("belt");
}

void scene5::PotatoMovingDiagonal() {
    scene().playParticles("Hit2");
    scene().playSound("welldonesound");
    tween(current("p"), TweenRequest::move()
                            .to(kRampTopX, kRampTopY)
                            .time(kClimbTime)
                            .after(kStepDelay)
                            .easing("linear")
                            .then(kSteps("PotatoNeechy")));
}

void scene5::PotatoNeechy() {
    const Vec3 at = marker("cp", Vec3(kRampTopX, kRampTopY, 0.0f));
    tween(current("p"), TweenRequest::move()
                            .to(at.x, at.y)
                            .time(kSettleTime)
                            .after(kStepDelay)
                            .easing("linear")
                            .then(kSteps("PotatoMoveRight")));
}

// ---- Slicing ----

void scene5::ButtonTrue1() {
    if (!nextPotato()) {
        scene().stopAnimation("belt");
        invokeAfter(kSteps("Step20"), kPhaseEndDelay);
        return;
    }
    scene().setAlpha("Arrow4", 1.0f);
    scene().setButtonEnabled("button1", true);
}

void scene5::Button1() {
    scene().setAlpha("Arrow4", 0.0f);
    scene().setButtonEnabled("button1", false);
    if (GameObject* machine = scene().find("An1"))
        if (auto* blades = machine->get<Animator>()) blades->play();
    invokeAfter(kSteps("PotatoCuttingDown"), kSlicingTime);
}

void scene5::PotatoCuttingDown() {
    playBelt();
    // The hopper empties from the top: p6 first, p1 last.
    scene().setAlpha(buildName("p", kPotatoes + 1 - counter), 0.0f);
    scene().playParticles("spiral2");
    scene().playSound("tasksound2");
    tween(current("cpt"), TweenRequest::move()
                              .to(kOutletX, kSliceBeltY)
                              .time(kOutletTime)
                              .after(kStepDelay)
                              .easing("linear")
                              .then(kSteps("PotatoOut")));
}

void scene5::PotatoOut() {
    tween(current("cpt"), TweenRequest::move()
                              .to(kSlicesAwayX, kSliceBeltY)
                              .time(kSlicesAwayTime)
                              .after(kStepDelay)
                              .easing("linear")
                              .then(kSteps("ButtonTrue1")));
}

// ---- Helpers ----

bool scene5::nextPotato() {
    // Going from 5 to 6 returns true; the next call reaches 7, resets to 0 and returns false, so
    // the following phase begins with 1 again.
    ++counter;
    if (counter <= kPotatoes) return true;
    counter = 0;
    return false;
}

Vec3 scene5::marker(const char* prefix, Vec3 fallback) {
    // The number comes from the counter, so the caller must have advanced it already. Names put
    // into reported_ by onCreated make the insert below fail, which keeps them from being reported
    // twice.
    if (const GameObject* m = scene().find(prefix, counter)) return m->localPosition();
    // A scene without the marker is broken; say which (once), and let the stage go on from here.
    if (reported_.insert(current(prefix)).second)
        engine().error("scene5: the scene has no marker \"" + current(prefix) + "\"");
    return fallback;
}

std::string scene5::current(const char* prefix) const {
    return buildName(prefix, counter);
}

void scene5::setColliderEnabled(const std::string& object, bool enabled) {
    if (GameObject* o = scene().find(object))
        if (auto* box = o->get<BoxCollider>()) box->setEnabled(enabled);
}

void scene5::playBelt() {
    if (GameObject* belt = scene().find("belt"))
        if (auto* animator = belt->get<Animator>()) animator->play();
}

// The potatoes, the cutter and the slices move the chain on; the markers place each potato;
// the slicer's drop and the cutter's zone call this controller by its object's name.
NeededObjects scene5::neededObjects() const {
    // The belt and An1 are not listed: playBelt and Button1 check for them and carry on without
    // them, since no step waits for their animations to end.
    NeededObjects needed = StageController::neededObjects();
    needed.add({"scene5", "cutter", "CutterCollider", "Up", "button1", "Arrow"})
        .numbered("p", kPotatoes)
        .numbered("cut", kPotatoes)
        .numbered("cp", kPotatoes)
        .numbered("cpt", kPotatoes);
    needed.camera = true;
    return needed;
}

}  // namespace spud
