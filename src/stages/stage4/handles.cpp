// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stages/stage4/handles.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "frame/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"

namespace spud {

namespace {

// "(x, y, z)" with two decimals, as the diagnostics print positions.
std::string vectorText(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

}  // namespace

std::optional<Vec2> s4_Drag1::arrowPoint() const {
    return relativeTo("balti", 0.0f, 1.5f);
}

void s4_Drag1::afterDownArrow() {
    // The damaged potatoes; the bucket counts only these.
    static constexpr std::array<int, 11> kDamaged{3, 5, 6, 8, 10, 11, 13, 15, 16, 18, 20};
    const int n = numberInName(objectName(), "p", 20);
    if (std::find(kDamaged.begin(), kDamaged.end(), n) != kDamaged.end())
        GameManager::Instance().DragNum = n;
    engine().log().line(" Down Pos " + vectorText(pos));
}

void s4_Drag1::lastOnRelease() {
    engine().log().line(" Up Pos " + vectorText(pos));
}

}  // namespace spud
