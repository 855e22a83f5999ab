// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage8/scene8.h"

#include "frame/wheels.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/animator.h"
#include "stages/stage8/handles.h"

namespace spud {

namespace {

// Every step of scene8 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene8>(
    {
        {"OpenIn", &scene8::OpenIn},
        {"UpButtonTrue", &scene8::UpButtonTrue},
        {"UpBtn", &scene8::UpBtn},
        {"PacketsMoves", &scene8::PacketsMoves},
        {"CloseButtonTrue", &scene8::CloseButtonTrue},
        {"CloseBtn", &scene8::CloseBtn},
        {"Camera1", &scene8::Camera1},
        {"CloseMove", &scene8::CloseMove},
        {"CloseDrag", &scene8::CloseDrag},
        {"CloseInTruck", &scene8::CloseInTruck},
        {"Camera2", &scene8::Camera2},
        {"TruckOut", &scene8::TruckOut},
    },
    kStageTailSteps);

constexpr int kCartons = 4;
constexpr int kPacksPerCarton = 4;
constexpr double kFirstOpenIn = 0.5;

// The open carton rides in to the filling place, under the lever.
constexpr float kFillingX = -6.719f, kBeltY = -1.6943f;
constexpr float kRideInTime = 1.5f, kRideInDelay = 0.1f;

// Filling: each pack drops at a fresh random x into the carton.
constexpr double kFirstPackDelay = 0.5;
constexpr float kPackLeftX = -6.925f, kPackRightX = -6.623f, kPackLandY = -1.38f;
constexpr float kPackDropTime = 1.0f, kPackDropDelay = 0.1f;
constexpr double kCloseReadyDelay = 0.5;
// Where the packs wait for the next carton (local to their parent).
constexpr float kPackStartX = -6.925f, kPackStartY = -0.132f;

// To the truck: the camera pans while the closed carton rides to the end of the belt.
constexpr double kCameraDelay = 0.5, kCloseMoveDelay = 0.5;
constexpr float kTruckViewX = 3.25f, kPackingViewX = -4.8f, kCameraY = 0.0f;
constexpr float kCameraPanTime = 2.0f, kCameraPanDelay = 0.2f;
constexpr float kBeltEndX = 0.35f;
constexpr float kCloseMoveTime = 2.0f, kCloseMoveDelayInTween = 0.1f;

// In the truck.
constexpr float kSettledX = 5.0f, kSettledY = -0.1362f;
constexpr float kSettleTime = 2.0f, kSettleDelay = 0.1f;

// The truck drives off to the right with its load.
constexpr double kTruckOutDelay = 1.0;
constexpr float kTruckGoneX = 16.0f, kTruckGoneY = -0.64f, kTruckSpeed = 2.0f;

}  // namespace

scene8::scene8() : StageController(stageTailRow(8)) {
    defineSteps(kSteps);
}

void scene8::configure(FieldReader& fields) {
    // Accepted for scene data, but start sets both to 0.
    fields.read("counter", counter);
    fields.read("PackCounter", PackCounter);
}

void scene8::onStart() {
    counter = 0;
    PackCounter = 0;
    scene().setButtonEnabled("Up", false);
    scene().setButtonEnabled("Down", false);
    for (int n = 1; n <= kCartons; ++n) scene().setButtonEnabled(buildName("close", n), false);
    invokeAfter(kSteps("OpenIn"), kFirstOpenIn);
}

void scene8::OpenIn() {
    ++counter;
    playAnimation("belt2");
    playAnimation("belt");
    tween(current("open"), TweenRequest::move()
                               .to(kFillingX, kBeltY)
                               .time(kRideInTime)
                               .after(kRideInDelay)
                               .easing("linear")
                               .then(kSteps("UpButtonTrue")));
}

void scene8::UpButtonTrue() {
    scene().stopAnimation("belt");
    scene().setAlpha("Arrow2", 1.0f);
    scene().setButtonEnabled("Up", true);
    scene().setAlpha("Up", 1.0f);
    scene().setAlpha("Down", 0.0f);
}

void scene8::UpBtn() {
    scene().setAlpha("Arrow2", 0.0f);
    scene().setButtonEnabled("Up", false);
    scene().setAlpha("Up", 0.0f);
    scene().setAlpha("Down", 1.0f);
    scene().playParticles("Hit1");
    scene().playSound("tasksound2");
    invokeAfter(kSteps("PacketsMoves"), kFirstPackDelay);
}

void scene8::PacketsMoves() {
    ++PackCounter;
    if (PackCounter > kPacksPerCarton) {
        PackCounter = 0;
        invokeAfter(kSteps("CloseButtonTrue"), kCloseReadyDelay);
        return;
    }
    const float x = engine().random().range(kPackLeftX, kPackRightX);
    tween(buildName("pack", PackCounter), TweenRequest::move()
                                              .to(x, kPackLandY)
                                              .time(kPackDropTime)
                                              .after(kPackDropDelay)
                                              .easing("linear")
                                              .then(kSteps("PacketsMoves")));
}

void scene8::CloseButtonTrue() {
    scene().setAlpha("Arrow3", 1.0f);
    scene().setButtonEnabled(current("close"), true);
}

void scene8::CloseBtn() {
    scene().setAlpha("Arrow3", 0.0f);
    scene().setButtonEnabled(current("close"), false);
    for (int k = 1; k <= kPacksPerCarton; ++k)
        if (GameObject* pack = scene().find("pack", k))
            pack->setLocalPosition(Vec3(kPackStartX, kPackStartY, 0.0f));
    scene().setAlpha(current("close"), 1.0f);
    scene().setAlpha(current("open"), 0.0f);
    scene().setAlpha(current("inner"), 0.0f);
    scene().setAlpha(current("upper"), 0.0f);
    scene().playParticles("Hit2");
    scene().playSound("tasksound");
    invokeAfter(kSteps("Camera1"), kCameraDelay);
    invokeAfter(kSteps("CloseMove"), kCloseMoveDelay);
}

void scene8::Camera1() {
    tween(cameraName(), TweenRequest::move()
                            .to(kTruckViewX, kCameraY)
                            .time(kCameraPanTime)
                            .after(kCameraPanDelay)
                            .easing("linear"));
}

void scene8::CloseMove() {
    scene().setAlpha("Up", 1.0f);
    scene().setAlpha("Down", 0.0f);
    playAnimation("belt");
    tween(current("close"), TweenRequest::move()
                                .to(kBeltEndX, kBeltY)
                                .time(kCloseMoveTime)
                                .after(kCloseMoveDelayInTween)
                                .easing("linear")
                                .then(kSteps("CloseDrag")));
}

void scene8::CloseDrag() {
    scene().stopAnimation("belt");
    scene().setAlpha("Arrow4", 1.0f);
    // The handle comes once the carton has stopped at the end of the belt. No next step is
    // scheduled here: CloseInTruck is named in the handle's placement rule and follows from the
    // drop.
    if (GameObject* carton = scene().find(current("close"))) carton->add<s8_Drag1>();
    // Only the collider: the carton is now picked up, no longer tapped.
    setColliderEnabled(current("close"), true);
}

void scene8::CloseInTruck() {
    tween(current("close"), TweenRequest::move()
                                .to(kSettledX, kSettledY)
                                .time(kSettleTime)
                                .after(kSettleDelay)
                                .easing("linear")
                                .then(kSteps("Camera2")));
}

void scene8::Camera2() {
    GameObject* carton = scene().find(current("close"));
    if (GameObject* truck = scene().find("truck"); carton && truck) carton->setParent(truck, true);
    if (counter > kCartons - 1) {
        // The fourth carton is in: the camera stays on the truck, which leaves.
        counter = 0;
        invokeAfter(kSteps("TruckOut"), kTruckOutDelay);
        return;
    }
    tween(cameraName(), TweenRequest::move()
                            .to(kPackingViewX, kCameraY)
                            .time(kCameraPanTime)
                            .after(kCameraPanDelay)
                            .easing("linear")
                            .then(kSteps("OpenIn")));
}

void scene8::TruckOut() {
    tween("truck", TweenRequest::move()
                       .to(kTruckGoneX, kTruckGoneY)
                       .speed(kTruckSpeed)
                       .easing("linear")
                       .then(kSteps("Step20")));
    spinWheels(*this);
}

// ---- Helpers ----

std::string scene8::current(const char* prefix) const {
    return buildName(prefix, counter);
}

std::string scene8::cameraName() const {
    const Camera* camera = engine().camera();
    return camera ? camera->gameObject().name() : std::string();
}

void scene8::playAnimation(const std::string& object) {
    // A missing object, or one without an Animator, is passed over and the calling step carries
    // on.
    if (GameObject* o = scene().find(object))
        if (auto* animator = o->get<Animator>()) animator->play();
}

void scene8::setColliderEnabled(const std::string& object, bool enabled) {
    if (GameObject* o = scene().find(object))
        if (auto* box = o->get<BoxCollider>()) box->setEnabled(enabled);
}

// The cartons, packs and truck whose tweens move the chain on, the camera that follows the
// cartons, and the truck drop, which calls this controller by its object's name.
NeededObjects scene8::neededObjects() const {
    NeededObjects needed = StageController::neededObjects();
    needed.add({"scene8", "Up", "truck", "Arrow"})
        .numbered("open", kCartons)
        .numbered("pack", kPacksPerCarton)
        .numbered("close", kCartons);
    // Asked for by flag because the camera's object has no fixed name here. The pan in Camera2
    // leads on to OpenIn, so the second carton depends on it.
    needed.camera = true;
    return needed;
}

}  // namespace spud
