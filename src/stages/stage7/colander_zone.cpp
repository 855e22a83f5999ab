// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage7/colander_zone.h"

#include "frame/game_manager.h"
#include "platform/collision/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"
#include "stages/stage7/handles.h"

namespace spud {

namespace {
constexpr int kPortions = 4;
// Where the chips lie in the colander's basket, and where the colander sits on the funnel.
constexpr Vec3 kChipsInBasket{-0.8799f, -0.096f, 0.0f};
constexpr Vec3 kColanderOnFunnel{0.757f, 1.4f, 0.0f};
}  // namespace

void ColanderCollider::itemTaken(GameObject& item) {
    if (item.name() == "oil")
        scoop();
    else
        pour();
}

void ColanderCollider::scoop() {
    GameObject* colander = scene().find("colander");
    for (int i = 1; i <= kPortions; ++i)
        if (GameObject* chips = scene().find("chip", i)) chips->setParent(colander, true);
    for (int i = 1; i <= kPortions; ++i)
        if (GameObject* chips = scene().find("chip", i)) chips->setLocalPosition(kChipsInBasket);
    if (GameObject* funnel = scene().find("FunelCollider"))
        if (auto* box = funnel->get<BoxCollider>()) box->setEnabled(true);
    GameManager::Instance().p1 = true;
    scene().playParticles("spiral4");
    scene().playSound("supersound");
    scene().stopSound("frysound");
    scene().setAlpha("Arrow", 0.0f);
}

void ColanderCollider::pour() {
    if (GameObject* colander = scene().find("colander")) {
        if (auto* box = colander->get<BoxCollider>()) box->setEnabled(false);
        if (auto* handle = colander->get<s7_Drag1>()) colander->remove(*handle);
        colander->setLocalPosition(kColanderOnFunnel);
    }
    for (int i = 1; i <= kPortions; ++i)
        if (GameObject* chips = scene().find("chip", i)) chips->setParent(nullptr, true);
    callStage("scene7", "ColanderRotate");
    scene().playParticles("spiral1");
    scene().playSound("didsound");
    scene().setAlpha("Arrow", 0.0f);
}

}  // namespace spud
