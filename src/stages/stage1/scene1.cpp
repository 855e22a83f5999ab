// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage1/scene1.h"

#include "frame/game_manager.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/animator.h"
#include "stages/stage1/handles.h"
#include "stages/stage1/holes.h"

namespace spud {

namespace {

// Every step of scene1 by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<scene1>(
    {
        {"ShowelIn", &scene1::ShowelIn},
        {"ShowelDrag", &scene1::ShowelDrag},
        {"ShowelRotate", &scene1::ShowelRotate},
        {"MudMove", &scene1::MudMove},
        {"ShowelRotateBack", &scene1::ShowelRotateBack},
        {"ShowelMoveBack", &scene1::ShowelMoveBack},
        {"ShowelOut", &scene1::ShowelOut},
        {"ManIn", &scene1::ManIn},
        {"ManShow2", &scene1::ManShow2},
        {"ArmBtn", &scene1::ArmBtn},
        {"SeedMove", &scene1::SeedMove},
        {"SeedSeedha", &scene1::SeedSeedha},
        {"ManOut", &scene1::ManOut},
        {"ManStop", &scene1::ManStop},
        {"WaterIn", &scene1::WaterIn},
        {"WaterDrag", &scene1::WaterDrag},
        {"WaterRotate", &scene1::WaterRotate},
        {"WaterParticlesPlay", &scene1::WaterParticlesPlay},
        {"WaterSeedha", &scene1::WaterSeedha},
        {"WaterBack", &scene1::WaterBack},
        {"WaterOut", &scene1::WaterOut},
        {"Harvest", &scene1::Harvest},
        {"PlantGrow", &scene1::PlantGrow},
    },
    kStageTailSteps);

// Bounds the loops and neededObjects() alike, so dig, mud, seed and plant objects are expected up
// to this number. The farmer's turn and wateredFromTheRight() name holes by fixed numbers and do
// not follow it.
constexpr int kHoles = 5;
constexpr double kFirstShowelIn = 0.5;
constexpr double kPhaseEndDelay = 0.5;

// Digging.
constexpr float kShowelRestX = 4.0f, kShowelRestY = 1.8f;
constexpr float kShowelArriveTime = 0.5f;
constexpr float kShowelDigAngle = -20.0f, kShowelDigTime = 1.0f;
constexpr float kShowelBackAngle = 20.0f, kShowelBackTime = 0.7f;
constexpr float kShowelTurnDelay = 0.1f;
constexpr float kShowelOutX = 12.0f, kShowelOutTime = 1.0f;
constexpr float kMudOffsetX = -0.7f, kMudOffsetY = 0.7f;
constexpr float kMudFlyTime = 0.7f, kMudFlyDelay = 0.3f;
// A target angle is shifted by one turn at most: from a start at 0, 1080 is lowered to 720, which
// leaves two full turns.
constexpr float kMudSpinTarget = 1080.0f, kMudSpinSpeed = 360.0f;
constexpr float kMudSettleTime = 0.1f, kMudSettleDelay = 0.1f;
constexpr int kMudSettledOrder = 12;

// Sowing.
constexpr int kHoleWhereFarmerTurns = 4;
constexpr int kSownSeedOrder = 49;
constexpr float kFarmerOffsetX = 0.95f, kFarmerOffsetY = 1.0f;
constexpr float kFarmerWalkTime = 3.0f;
constexpr float kFarmerOutX = 12.0f, kFarmerOutTime = 4.0f;
constexpr float kArmSwingY = 160.0f, kArmSwingZ = 60.0f;
constexpr float kArmSwingTime = 0.2f, kArmBackDelay = 0.3f;
constexpr float kSeedGrowTime = 0.7f;
// From a start at 0 the target is raised once by 360, so each pass of the loop runs from 0 to -240
// and then starts over.
constexpr float kSeedSpinTarget = -600.0f, kSeedSpinSpeed = 360.0f;
constexpr float kSeedInHoleY = 0.1f, kSeedFlyTime = 1.0f;
constexpr double kNextFarmerWalk = 0.3;

// Watering.
constexpr float kCanRestX = -2.35f, kCanRestY = 0.3677f;
constexpr float kCanArriveTime = 0.5f, kCanBackTime = 0.7f;
constexpr float kCanTiltFromRight = 55.0f, kCanTiltFromLeft = -45.0f;
constexpr float kCanTiltTime = 0.7f, kCanTiltDelay = 0.1f;
constexpr double kPourTime = 2.0;
constexpr float kCanOutX = -12.35f, kCanOutTime = 0.5f;

// Growth.
constexpr float kSeedShrunk = 0.1f, kSeedShrinkTime = 2.5f;
constexpr float kPlantGrown = 0.4f, kPlantGrowTime = 3.0f;
constexpr double kTailDelay = 0.5;

GameManager& state() {
    return GameManager::Instance();
}

}  // namespace

bool wateredFromTheRight(int hole) {
    return hole == 3 || hole == 4;
}

scene1::scene1() : StageController(stageTailRow(1)) {
    defineSteps(kSteps);
}

void scene1::configure(FieldReader& fields) {
    fields.read("counter", counter);
}

void scene1::onStart() {
    counter = 0;
    scene().setButtonEnabled("arm", false);
    for (int n = 1; n <= kHoles; ++n) setColliderEnabled(buildName("dig", n), false);
    setColliderEnabled("showel", false);
    invokeAfter(kSteps("ShowelIn"), kFirstShowelIn);
}

// ---- Digging ----

void scene1::ShowelIn() {
    if (!nextHole(kSteps("ShowelOut"))) return;
    state().ColliderCount = counter;
    setColliderEnabled(buildName("dig", counter), true);
    tween("showel", TweenRequest::move()
                        .to(kShowelRestX, kShowelRestY)
                        .time(kShowelArriveTime)
                        .easing("easeOutBounce")
                        .then(kSteps("ShowelDrag")));
}

void scene1::ShowelDrag() {
    scene().setAlpha("Arrow1", 1.0f);
    // Needed in every round, because the zone removes the handle and switches the collider off
    // when the shovel arrives. No next step is scheduled here: ShowelCollider carries on with
    // ShowelRotate.
    if (GameObject* showel = scene().find("showel")) addShovelHandle(*showel);
    setColliderEnabled("showel", true);
}

void scene1::ShowelRotate() {
    scene().setAlpha(current("dig"), 1.0f);
    tween("showel", TweenRequest::rotate()
                        .to(std::nullopt, std::nullopt, kShowelDigAngle)
                        .time(kShowelDigTime)
                        .after(kShowelTurnDelay)
                        .easing("linear")
                        .then(kSteps("MudMove")));
}

void scene1::MudMove() {
    const std::string mud = buildName("mud", counter);
    if (GameObject* lump = scene().find(mud)) lump->setParent(&gameObject(), true);
    const Vec3 hole = holeLocal(scene(), state().ColliderCount);
    tween(mud, TweenRequest::move()
                   .to(hole.x + kMudOffsetX, hole.y + kMudOffsetY)
                   .time(kMudFlyTime)
                   .after(kMudFlyDelay)
                   .easing("linear")
                   .then(kSteps("ShowelRotateBack")));
    tween(mud, TweenRequest::rotate()
                   .to(std::nullopt, std::nullopt, kMudSpinTarget)
                   .speed(kMudSpinSpeed)
                   .easing("linear"));
}

void scene1::ShowelRotateBack() {
    scene().playParticles("spiral2");
    scene().playSound("tasksound");
    const std::string mud = current("mud");
    scene().setSortingOrder(mud, kMudSettledOrder);
    tween(mud, TweenRequest::rotate()
                   .to(std::nullopt, std::nullopt, 0.0f)
                   .time(kMudSettleTime)
                   .after(kMudSettleDelay)
                   .easing("linear"));
    tween("showel", TweenRequest::rotate()
                        .to(std::nullopt, std::nullopt, kShowelBackAngle)
                        .time(kShowelBackTime)
                        .after(kShowelTurnDelay)
                        .easing("linear")
                        .then(kSteps("ShowelMoveBack")));
}

void scene1::ShowelMoveBack() {
    tween("showel", TweenRequest::move()
                        .to(kShowelRestX, kShowelRestY)
                        .time(kShowelArriveTime)
                        .easing("easeOutBounce")
                        .then(kSteps("ShowelIn")));
}

void scene1::ShowelOut() {
    engine().log().line("Showel Out From Scene  ");
    tween("showel", TweenRequest::move()
                        .to(kShowelOutX, kShowelRestY)
                        .time(kShowelOutTime)
                        .easing("easeOutBounce")
                        .then(kSteps("ManIn")));
}

// ---- Sowing ----

void scene1::ManIn() {
    if (!nextHole(kSteps("ManOut"))) return;
    if (counter == kHoleWhereFarmerTurns) {
        // From here on the farmer walks back along the row, facing the other way, past the
        // seeds already sown, which now draw behind him.
        if (GameObject* man = scene().find("man")) man->setLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
        for (int n = 1; n < kHoleWhereFarmerTurns; ++n)
            scene().setSortingOrder(buildName("seed", n), kSownSeedOrder);
    }
    state().ColliderCount = counter;
    if (GameObject* man = scene().find("man"))
        if (auto* walk = man->get<Animator>()) walk->play();
    scene().setAlpha("man", 1.0f);
    scene().setAlpha("man2", 0.0f);
    scene().setAlpha("arm", 0.0f);
    const Vec3 hole = holeLocal(scene(), state().ColliderCount);
    tween("man", TweenRequest::move()
                     .to(hole.x + kFarmerOffsetX, hole.y + kFarmerOffsetY)
                     .time(kFarmerWalkTime)
                     .easing("linear")
                     .then(kSteps("ManShow2")));
}

void scene1::ManShow2() {
    scene().stopAnimation("man");
    scene().setAlpha("man", 0.0f);
    scene().setAlpha("man2", 1.0f);
    scene().setAlpha("arm", 1.0f);
    scene().setAlpha("Arrow6", 1.0f);
    // Nothing is scheduled from here: sowing goes on when ArmBtn runs.
    scene().setButtonEnabled("arm", true);
}

void scene1::ArmBtn() {
    scene().setAlpha("Arrow6", 0.0f);
    scene().setButtonEnabled("arm", false);
    tween("arm", TweenRequest::rotate()
                     .to(std::nullopt, kArmSwingY, kArmSwingZ)
                     .time(kArmSwingTime)
                     .after(0.0f)
                     .easing("linear"));
    tween("arm", TweenRequest::rotate()
                     .to(std::nullopt, 0.0f, 0.0f)
                     .time(kArmSwingTime)
                     .after(kArmBackDelay)
                     .easing("linear")
                     .then(kSteps("SeedMove")));
}

void scene1::SeedMove() {
    const std::string seed = current("seed");
    if (GameObject* s = scene().find(seed)) s->setParent(&gameObject(), true);
    scene().setAlpha(seed, 1.0f);
    const Vec3 hole = holeLocal(scene(), state().ColliderCount);
    tween(seed, TweenRequest::scale().to(1.0f, 1.0f).time(kSeedGrowTime).easing("linear"));
    tween(seed, TweenRequest::rotate()
                    .to(std::nullopt, std::nullopt, kSeedSpinTarget)
                    .speed(kSeedSpinSpeed)
                    .easing("linear")
                    .looping(LoopMode::Loop));
    tween(seed, TweenRequest::move()
                    .to(hole.x, hole.y + kSeedInHoleY)
                    .time(kSeedFlyTime)
                    .easing("linear")
                    .then(kSteps("SeedSeedha")));
}

void scene1::SeedSeedha() {
    scene().stopTweens(current("seed"));
    scene().playParticles("Hit4");
    scene().playSound("tasksound1");
    invokeAfter(kSteps("ManIn"), kNextFarmerWalk);
}

void scene1::ManOut() {
    engine().log().line(" Man Out from Scene  ");
    if (GameObject* man = scene().find("man"))
        if (auto* walk = man->get<Animator>()) walk->play();
    scene().setAlpha("man", 1.0f);
    scene().setAlpha("man2", 0.0f);
    scene().setAlpha("arm", 0.0f);
    tween("man", TweenRequest::move()
                     .to(kFarmerOutX)
                     .time(kFarmerOutTime)
                     .easing("linear")
                     .then(kSteps("ManStop")));
}

void scene1::ManStop() {
    scene().stopAnimation("man");
    engine().log().line(" Water Can In ");
    // The holes lost their tag when they were dug; the can's zone looks for it again.
    for (int n = 1; n <= kHoles; ++n)
        if (GameObject* hole = scene().find("dig", n)) hole->setTag("dig");
    invokeAfter(kSteps("WaterIn"), kPhaseEndDelay);
}

// ---- Watering ----

void scene1::WaterIn() {
    if (!nextHole(kSteps("WaterOut"))) return;
    state().ColliderCount = counter;
    setColliderEnabled(buildName("dig", counter), true);
    tween("water", TweenRequest::move()
                       .to(kCanRestX, kCanRestY)
                       .time(kCanArriveTime)
                       .easing("easeOutBounce")
                       .then(kSteps("WaterDrag")));
}

void scene1::WaterDrag() {
    scene().setAlpha("Arrow2", 1.0f);
    // The can gets a new handle each round for the same reason as the shovel; WaterCollider
    // resumes the chain at WaterRotate.
    if (GameObject* can = scene().find("water")) addCanHandle(*can);
    setColliderEnabled("water", true);
}

void scene1::WaterRotate() {
    const float tilt =
        wateredFromTheRight(state().ColliderCount) ? kCanTiltFromRight : kCanTiltFromLeft;
    tween("water", TweenRequest::rotate()
                       .to(std::nullopt, std::nullopt, tilt)
                       .time(kCanTiltTime)
                       .after(kCanTiltDelay)
                       .easing("linear")
                       .then(kSteps("WaterParticlesPlay")));
}

void scene1::WaterParticlesPlay() {
    scene().playParticles("waterP");
    scene().playSound("watersound");
    invokeAfter(kSteps("WaterSeedha"), kPourTime);
}

void scene1::WaterSeedha() {
    scene().stopParticles("waterP");
    scene().stopSound("watersound");
    scene().playParticles("Hit1");
    scene().playSound("niceworksound");
    tween("water", TweenRequest::rotate()
                       .to(std::nullopt, std::nullopt, 0.0f)
                       .time(kCanTiltTime)
                       .after(kCanTiltDelay)
                       .easing("linear")
                       .then(kSteps("WaterBack")));
}

void scene1::WaterBack() {
    tween("water", TweenRequest::move()
                       .to(kCanRestX, kCanRestY)
                       .time(kCanBackTime)
                       .easing("easeOutBounce")
                       .then(kSteps("WaterIn")));
}

void scene1::WaterOut() {
    engine().log().line(" Water Out from Scene ");
    tween("water", TweenRequest::move()
                       .to(kCanOutX, kCanRestY)
                       .time(kCanOutTime)
                       .easing("easeOutBounce")
                       .then(kSteps("Harvest")));
}

// ---- Growth ----

void scene1::Harvest() {
    engine().log().line(" Harvest Startss ");
    // The end of watering left counter at 0, so PlantGrow begins with plant 1.
    invoke("PlantGrow", StepVia::Direct);
}

void scene1::PlantGrow() {
    ++counter;
    scene().playParticles("spiral1");
    scene().playSound("tasksound2");
    if (counter > kHoles) {
        counter = 0;
        state().ColliderCount = 0;
        invokeAfter(kSteps("Step20"), kTailDelay);
        return;
    }
    state().ColliderCount = counter;
    tween(current("seed"), TweenRequest::scale()
                               .to(kSeedShrunk, kSeedShrunk)
                               .time(kSeedShrinkTime)
                               .easing("easeInOutExpo"));
    tween(current("plant"), TweenRequest::scale()
                                .to(kPlantGrown, kPlantGrown)
                                .time(kPlantGrowTime)
                                .easing("easeInOutExpo")
                                .then(kSteps("PlantGrow")));
}

// ---- Helpers ----

bool scene1::nextHole(StepName phaseEnd) {
    ++counter;
    if (counter <= kHoles) return true;
    counter = 0;
    state().ColliderCount = 0;
    invokeAfter(phaseEnd, kPhaseEndDelay);
    return false;
}

void scene1::setColliderEnabled(const std::string& object, bool enabled) {
    // An object that is missing or has no BoxCollider is passed over silently.
    if (GameObject* o = scene().find(object))
        if (auto* box = o->get<BoxCollider>()) box->setEnabled(enabled);
}

std::string scene1::current(const char* prefix) const {
    // Uses ColliderCount, not counter: while it holds 3, the prefix "mud" gives "mud3".
    return buildName(prefix, state().ColliderCount);
}

// The tools and their zones, the holes they are dropped on, and everything whose tween leads on
// to the next step; "Arrow" is the only sign of where a tool goes.
NeededObjects scene1::neededObjects() const {
    // Extends the base class's list, so whatever that asks for stays included.
    NeededObjects needed = StageController::neededObjects();
    needed.add({"showel", "ShowelCollider", "water", "WaterCollider", "man", "arm", "Arrow"})
        .numbered("dig", kHoles)
        .numbered("mud", kHoles)
        .numbered("seed", kHoles)
        .numbered("plant", kHoles);
    return needed;
}

}  // namespace spud
