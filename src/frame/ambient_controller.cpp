// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/ambient_controller.h"

#include "platform/core/engine.h"

namespace spud {

namespace {

constexpr auto kSteps = stepTable<AmbientController>(
    {{kCloudSteps[0], &AmbientController::cd1}, {kCloudSteps[1], &AmbientController::cd2}});
// The clouds glide right to this world point and restart from the same height at the left.
constexpr float kCloudEndX = 6.0f;
constexpr float kCloudStartX = -6.0f;
constexpr float kCloudY = 1.98f;
constexpr float kCloudSpeed = 0.3f;
}  // namespace

AmbientController::AmbientController(Ambience ambience) : ambience_(ambience) {
    if (ambience_.clouds) defineSteps(kSteps);
}

void AmbientController::update() {
    landscapeAndClouds();
    eachFrame();
}

void AmbientController::landscapeAndClouds() {
    if (ambience_.landscapeLock) engine().setOrientation(Orientation::LandscapeLeft);
    if (!ambience_.clouds || idleRests()) return;
    // The same request every frame: the tween engine keeps the running drift and drops repeats.
    driftCloud("cloud1", kSteps("cd1"));
    driftCloud("cloud2", kSteps("cd2"));
}

bool AmbientController::idleRests() const {
    return ambience_.restsWhenCalm && engine().playSettings().calmMotion;
}

void AmbientController::driftCloud(const char* name, StepName completion) {
    tween(name, TweenRequest::move()
                    .to(kCloudEndX, kCloudY)
                    .speed(kCloudSpeed)
                    .easing("linear")
                    .then(completion));
}

void AmbientController::backToLeftEdge(const char* name) {
    if (GameObject* cloud = scene().find(name))
        cloud->setLocalPosition(Vec3(kCloudStartX, kCloudY, 0.0f));
}

void AmbientController::cd1() {
    backToLeftEdge("cloud1");
}
void AmbientController::cd2() {
    backToLeftEdge("cloud2");
}

}  // namespace spud
