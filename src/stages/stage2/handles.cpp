// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage2/handles.h"

#include "frame/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"

namespace spud {

std::optional<Vec2> s2_Drag1::arrowPoint() const {
    return relativeTo("bori1", 0.0f, 2.0f);
}

void s2_Drag1::afterDownArrow() {
    const int n = numberInName(objectName(), "plant", 10);
    // "plant7" stores 7, while "plant3" belongs to the other sack and leaves DragNum as it was.
    if (n >= 5) GameManager::Instance().DragNum = n;
}

std::optional<Vec2> s2_Drag2::arrowPoint() const {
    return relativeTo("bori2", 0.0f, 2.0f);
}

void s2_Drag2::afterDownArrow() {
    const int n = numberInName(objectName(), "plant", 4);
    if (n != 0) GameManager::Instance().DragNum = n;
}

int s2_Drag3::sack() const {
    return numberInName(objectName(), "bori", 2);
}

std::string s2_Drag3::numberedArrow() const {
    return buildName("Arrow", sack());
}

std::optional<Vec2> s2_Drag3::arrowPoint() const {
    return relativeTo("TruckCollider", -1.0f, 0.5f);
}

void s2_Drag3::setSackOrders(int frontOrder, int plantOrder) {
    const int n = sack();
    // While dragged, the plants (101) lie over the sack's front (99); back home they go behind it
    // (62 under 65), 62 being the order SackZone gives them.
    scene().setSortingOrder(buildName("borif", n), frontOrder);
    // The left sack holds plants 5 to 10, the right one plants 1 to 4.
    const int first = n == 1 ? 5 : 1;
    const int last = n == 1 ? 10 : 4;
    for (int plant = first; plant <= last; ++plant)
        scene().setSortingOrder(buildName("plant", plant), plantOrder);
}

void s2_Drag3::beforeDownArrow() {
    GameManager::Instance().BoriNum = sack();
    setSackOrders(99, 101);
}

void s2_Drag3::afterReturnHome() {
    setSackOrders(65, 62);
}

}  // namespace spud
