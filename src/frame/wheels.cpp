// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/wheels.h"

#include "platform/core/scene.h"

namespace spud {

namespace {
constexpr const char* kWheels[] = {"tyre1", "tyre2", "tyre3"};
// Three whole turns of 360; a loop ending partway through a turn would make the wheel jump when it
// starts over.
constexpr float kWheelTarget = -1080.0f;
constexpr float kWheelSpeed = 360.0f;
}  // namespace

void spinWheels(Controller& controller) {
    for (const char* wheel : kWheels)
        controller.tween(wheel, TweenRequest::rotate()
                                    .to(std::nullopt, std::nullopt, kWheelTarget)
                                    .speed(kWheelSpeed)
                                    .easing("linear")
                                    .looping(LoopMode::Loop));
}

void pauseWheels(Controller& controller) {
    for (const char* wheel : kWheels) controller.scene().pauseTweens(wheel);
}

void resumeWheels(Controller& controller) {
    for (const char* wheel : kWheels) controller.scene().resumeTweens(wheel);
}

}  // namespace spud
