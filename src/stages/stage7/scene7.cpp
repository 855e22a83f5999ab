// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage7/scene7.h"

#include "frame/game_manager.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/animator.h"
#include "platform/render/sprite.h"
#include "stages/stage7/handles.h"

namespace spud {

namespace {

// Every step of scene7 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene7>(
    {
        {"PotatoMoveIn", &scene7::PotatoMoveIn},
        {"PotatoMoveDown", &scene7::PotatoMoveDown},
        {"Show1", &scene7::Show1},
        {"Camera1", &scene7::Camera1},
        {"ColanderIn", &scene7::ColanderIn},
        {"ColanderDrag", &scene7::ColanderDrag},
        {"ColanderRotate", &scene7::ColanderRotate},
        {"ChipsMove", &scene7::ChipsMove},
        {"ColanderSeedha", &scene7::ColanderSeedha},
        {"ColanderOut", &scene7::ColanderOut},
        {"Camera2", &scene7::Camera2},
        {"UpButtonTrue", &scene7::UpButtonTrue},
        {"UpBtn", &scene7::UpBtn},
        {"SmallPotatoDown", &scene7::SmallPotatoDown},
        {"chipsQA", &scene7::chipsQA},
        {"ssChild", &scene7::ssChild},
        {"PackButtonTrue", &scene7::PackButtonTrue},
        {"OpenBtn", &scene7::OpenBtn},
        {"PackedOut", &scene7::PackedOut},
    },
    kStageTailSteps);

// Sets the length of both loops and the highest number in the object names, so raising it to 5
// calls for cpt5, chip5, ss5, ch5 and open5 in the scene.
constexpr int kPortions = 4;  // portions fried, and packets filled
constexpr const char* kCamera = "Main Camera";
constexpr double kFirstPortionDelay = 1.0;
constexpr double kPhaseEndDelay = 0.5;

// Frying: each portion rides over the fryer and sinks into the oil.
constexpr float kFryerX = -6.25f, kOverFryerY = 1.5f, kInOilY = -0.6f;
constexpr float kPortionMoveTime = 1.2f, kPortionMoveDelay = 0.1f;
constexpr double kNextPortionDelay = 0.2;

// The colander.
constexpr float kCameraMoveTime = 2.0f, kCameraMoveDelay = 0.2f;
constexpr float kFryerViewX = -3.1f, kPackingViewX = 4.8f, kCameraY = 0.0f;
constexpr float kColanderHomeX = -1.48f, kColanderHomeY = -1.87f;
constexpr float kColanderInTime = 1.0f, kColanderDelay = 0.1f;
constexpr float kTurnOverAngle = 180.0f, kTurnOverTime = 0.3f;
constexpr float kTurnBackAngle = -180.0f, kTurnBackTime = 1.0f;
constexpr float kColanderOutY = -8.87f, kColanderOutTime = 1.0f;
constexpr float kChipsInFunnelX = -0.1143f, kChipsInFunnelY = -0.5299f;
constexpr float kChipsFallTime = 0.8f, kChipsFallDelay = 0.1f;
constexpr float kChipsShrunk = 0.4f, kChipsShrinkTime = 0.7f;
constexpr float kChipsSpin = -2100.0f, kChipsSpinTime = 1.0f, kChipsSpinDelay = 0.1f;
// Must outlast the longest of the three chip tweens, the spin at 0.1 + 1.0 = 1.1 s, or the
// colander turns back while chips are still moving.
constexpr double kTurnBackAfter = 1.5;

// Quality check and packing.
constexpr double kSmallPortionAfter = 0.5;
constexpr float kCheckFlyTime = 0.6f, kCheckShrinkTime = 0.65f;
constexpr float kInPacketX = 4.1145f, kInPacketY = -1.117f;
// The wait equals kCheckFlyTime, so the small portion starts to fall as the check portion reaches
// its place; the check portion has shrunk to nothing 0.05 s later (0.65 against 0.6).
constexpr float kDropTime = 0.45f, kDropDelay = 0.6f;
constexpr double kPacketReadyAfter = 0.3;
constexpr double kPacketLeavesAfter = 0.75;
constexpr float kPacketOutX = 10.5f, kPacketOutY = -1.636f;
constexpr float kPacketOutTime = 2.0f, kPacketOutDelay = 0.1f;

}  // namespace

scene7::scene7() : StageController(stageTailRow(7)) {
    defineSteps(kSteps);
}

void scene7::configure(FieldReader& fields) {
    fields.read("counter", counter);
}

void scene7::onStart() {
    counter = 0;
    engine().ads().hideBanner();
    scene().setButtonEnabled("Up", false);
    scene().setButtonEnabled("Down", false);
    for (int i = 1; i <= kPortions; ++i) scene().setButtonEnabled(buildName("open", i), false);
    setColliderEnabled("FunelCollider", false);
    GameManager::Instance().p1 = false;
    invokeAfter(kSteps("PotatoMoveIn"), kFirstPortionDelay);
}

// ---- Frying ----

void scene7::PotatoMoveIn() {
    ++counter;
    scene().playSound("frysound");
    if (counter > kPortions) {
        counter = 0;
        invokeAfter(kSteps("Camera1"), kPhaseEndDelay);
        return;
    }
    playAnimation("belt2");
    tween(current("cpt"), TweenRequest::move()
                              .to(kFryerX, kOverFryerY)
                              .time(kPortionMoveTime)
                              .after(kPortionMoveDelay)
                              .easing("linear")
                              .then(kSteps("PotatoMoveDown")));
}

void scene7::PotatoMoveDown() {
    tween(current("cpt"), TweenRequest::move()
                              .to(kFryerX, kInOilY)
                              .time(kPortionMoveTime)
                              .after(kPortionMoveDelay)
                              .easing("linear")
                              .then(kSteps("Show1")));
}

void scene7::Show1() {
    scene().setAlpha(current("cpt"), 0.0f);
    scene().setAlpha(current("chip"), 1.0f);
    invokeAfter(kSteps("PotatoMoveIn"), kNextPortionDelay);
}

// ---- The colander ----

void scene7::Camera1() {
    scene().playParticles("spiral4");
    scene().playSound("funtasticsound");
    tween(kCamera, TweenRequest::move()
                       .to(kFryerViewX, kCameraY)
                       .time(kCameraMoveTime)
                       .after(kCameraMoveDelay)
                       .easing("linear")
                       .then(kSteps("ColanderIn")));
}

void scene7::ColanderIn() {
    tween("colander", TweenRequest::move()
                          .to(kColanderHomeX, kColanderHomeY)
                          .time(kColanderInTime)
                          .after(kColanderDelay)
                          .easing("easeOutBounce")
                          .then(kSteps("ColanderDrag")));
}

// Adds the drag handle and schedules nothing, so the chain rests here until ColanderRotate is
// called by name. Adding it this late keeps the handle off the colander while it is still bouncing
// in.
void scene7::ColanderDrag() {
    scene().setAlpha("Arrow1", 1.0f);
    if (GameObject* colander = scene().find("colander")) colander->add<s7_Drag1>();
}

void scene7::ColanderRotate() {
    tween("colander", TweenRequest::rotate()
                          .to(kTurnOverAngle)
                          .time(kTurnOverTime)
                          .after(kColanderDelay)
                          .easing("linear")
                          .then(kSteps("ChipsMove")));
}

void scene7::ChipsMove() {
    for (int i = 1; i <= kPortions; ++i) {
        const std::string chips = buildName("chip", i);
        tween(chips, TweenRequest::move()
                         .to(kChipsInFunnelX, kChipsInFunnelY)
                         .time(kChipsFallTime)
                         .after(kChipsFallDelay)
                         .easing("linear"));
        tween(chips, TweenRequest::scale()
                         .to(kChipsShrunk, kChipsShrunk)
                         .time(kChipsShrinkTime)
                         .easing("linear"));
        tween(chips, TweenRequest::rotate()
                         .to(std::nullopt, std::nullopt, kChipsSpin)
                         .time(kChipsSpinTime)
                         .after(kChipsSpinDelay)
                         .easing("linear"));
    }
    invokeAfter(kSteps("ColanderSeedha"), kTurnBackAfter);
}

void scene7::ColanderSeedha() {
    tween("colander", TweenRequest::rotate()
                          .to(kTurnBackAngle)
                          .time(kTurnBackTime)
                          .after(kColanderDelay)
                          .easing("linear")
                          .then(kSteps("ColanderOut")));
}

void scene7::ColanderOut() {
    tween("colander", TweenRequest::move()
                          .to(std::nullopt, kColanderOutY)
                          .time(kColanderOutTime)
                          .after(kColanderDelay)
                          .easing("easeInOutElastic")
                          .then(kSteps("Camera2")));
}

void scene7::Camera2() {
    tween(kCamera, TweenRequest::move()
                       .to(kPackingViewX, kCameraY)
                       .time(kCameraMoveTime)
                       .after(kCameraMoveDelay)
                       .easing("linear")
                       .then(kSteps("UpButtonTrue")));
}

// ---- Quality check and packing ----

void scene7::UpButtonTrue() {
    ++counter;
    scene().stopAnimation("belt2");
    if (counter > kPortions) {
        counter = 0;
        invokeAfter(kSteps("Step20"), kPhaseEndDelay);
        return;
    }
    scene().setAlpha("Arrow2", 1.0f);
    scene().setButtonEnabled("Up", true);
    showUpReady(true);
    scene().setAlpha(current("open"), 1.0f);
}

void scene7::UpBtn() {
    scene().setAlpha("Arrow2", 0.0f);
    scene().setButtonEnabled("Up", false);
    showUpReady(false);
    invokeAfter(kSteps("SmallPotatoDown"), kSmallPortionAfter);
}

void scene7::SmallPotatoDown() {
    callDirect("chipsQA");
    const std::string small = current("ss");
    scene().setAlpha(small, 1.0f);
    tween(small, TweenRequest::move()
                     .to(kInPacketX, kInPacketY)
                     .time(kDropTime)
                     .after(kDropDelay)
                     .easing("linear")
                     .then(kSteps("ssChild")));
}

void scene7::chipsQA() {
    // The check portion flies to where the small portion stands now, before it drops.
    const GameObject* small = scene().find(current("ss"));
    // Without a small portion there is no target and the check flight is skipped. No follow-up
    // hangs on the two tweens below, so the chain does not depend on them.
    if (!small) return;
    const Vec3 at = small->localPosition();
    const std::string check = current("ch");
    tween(check, TweenRequest::move().to(at.x, at.y).time(kCheckFlyTime).easing("linear"));
    tween(check, TweenRequest::scale().to(0.0f, 0.0f).time(kCheckShrinkTime).easing("linear"));
}

void scene7::ssChild() {
    GameObject* small = scene().find(current("ss"));
    GameObject* packet = scene().find(current("open"));
    if (small && packet) small->setParent(packet, true);
    invokeAfter(kSteps("PackButtonTrue"), kPacketReadyAfter);
}

void scene7::PackButtonTrue() {
    // Resets only the look of the lever. The "Up" button itself stays off until UpButtonTrue, so
    // no new portion drops before this packet has left.
    showUpReady(true);
    scene().setAlpha("Arrow3", 1.0f);
    scene().setButtonEnabled(current("open"), true);
}

void scene7::OpenBtn() {
    scene().setAlpha("Arrow3", 0.0f);
    const std::string packet = current("open");
    scene().setButtonEnabled(packet, false);
    if (GameObject* o = scene().find(packet))
        if (Sprite* sprite = spriteOf(*o)) sprite->select("pack");
    scene().setAlpha(current("ss"), 0.0f);
    scene().playParticles("spiral2");
    scene().playSound("niceworksound");
    invokeAfter(kSteps("PackedOut"), kPacketLeavesAfter);
}

void scene7::PackedOut() {
    playAnimation("belt");
    tween(current("open"), TweenRequest::move()
                               .to(kPacketOutX, kPacketOutY)
                               .time(kPacketOutTime)
                               .after(kPacketOutDelay)
                               .easing("linear")
                               .then(kSteps("UpButtonTrue")));
}

// ---- Helpers ----

std::string scene7::current(const char* prefix) const {
    // With counter at 3, current("open") gives "open3". The name is built anew on each call, so
    // take it before counter changes.
    return buildName(prefix, counter);
}

void scene7::setColliderEnabled(const std::string& object, bool enabled) {
    if (GameObject* o = scene().find(object))
        if (auto* box = o->get<BoxCollider>()) box->setEnabled(enabled);
}

void scene7::playAnimation(const std::string& object) {
    if (GameObject* o = scene().find(object))
        if (auto* animator = o->get<Animator>()) animator->play();
}

void scene7::showUpReady(bool ready) {
    scene().setAlpha("Up", ready ? 1.0f : 0.0f);
    scene().setAlpha("Down", ready ? 0.0f : 1.0f);
}

// The camera pans by name; the colander's zone, the oil it scoops from and the funnel it pours
// into; the portions, the small portions and the packets whose tweens move the chain on.
NeededObjects scene7::neededObjects() const {
    // Extends the base class's list. The chip and ch objects are left out: their tweens have no
    // follow-up, so no step waits for them.
    NeededObjects needed = StageController::neededObjects();
    needed
        .add({"scene7", kCamera, "colander", "ColanderCollider", "oil", "FunelCollider", "Up",
              "Arrow"})
        .numbered("cpt", kPortions)
        .numbered("ss", kPortions)
        .numbered("open", kPortions);
    return needed;
}

}  // namespace spud
