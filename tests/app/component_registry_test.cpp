// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/component_registry.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "stages/game_components.h"

namespace spud {
namespace {

// Scene files name classes; every class the game registers must make a component that
// reports the name it was registered under.
TEST(GameRegistry, EveryRegisteredClassIsKnownByItsOwnName) {
    const ComponentRegistry registry = gameComponentRegistry();
    for (const std::string& name : registry.classNames())
        EXPECT_EQ(registry.create(name)->className(), name);
}

// The kit's mechanism and each stage's roles all reach the scene files, from whichever
// folder registers them.
TEST(GameRegistry, KitAndStageClassesAreRegistered) {
    const ComponentRegistry registry = gameComponentRegistry();
    for (const char* name :
         {"Drag", "DragMixIngredients", "DownArrowEffect", "BgSoundController", "scene1",
          "ShowelCollider", "WaterCollider", "s1_Drag1", "s1_Drag2", "s2_Drag1", "s2_Drag2",
          "s2_Drag3", "s4_Drag1", "s5_Drag1", "s5_Drag2", "s7_Drag1", "s8_Drag1"})
        EXPECT_TRUE(registry.knows(name)) << name;
}

}  // namespace
}  // namespace spud
