/*
 * Checks that registerKitComponents fills an empty ComponentRegistry with the listed class names
 * and nothing else. Each name is looked up first, and only a known name is used to create a
 * component, whose className() must give the same name back.
 */
#include "kit/register_kit.h"

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/component_registry.h"

namespace spud {
namespace {

// Scene files name these classes; each must make a component that reports the same name.
TEST(KitRegistry, EveryClassIsKnownByItsOwnName) {
    ComponentRegistry registry;
    registerKitComponents(registry);
    const char* names[] = {
        "Drag",
        "DragMixIngredients",
        "s1_Drag1",
        "s1_Drag2",
        "s2_Drag1",
        "s2_Drag2",
        "s2_Drag3",
        "s4_Drag1",
        "s5_Drag1",
        "s5_Drag2",
        "s7_Drag1",
        "s8_Drag1",
        "DownArrowEffect",
        "UpArrowEffect",
        "LeftArrowEffect",
        "RightArrowEffect",
        "ButtonEffect",
        "ReadyEffect",
        "BlinkEffect",
        "ArrowEffect",
        "ScaleBtnEffect",
        "LoopRotate",
        "Rotation",
        "RotateAxix",
        "ScrollScript",
        "BgSoundController",
    };
    for (const char* name : names) {
        ASSERT_TRUE(registry.knows(name)) << name;
        EXPECT_EQ(registry.create(name)->className(), name);
    }
    // The loop shows that the listed names are known; the equal count shows that no further name
    // is registered, so a newly registered class must also be added to the list.
    EXPECT_EQ(registry.classNames().size(), std::size(names));
}

}  // namespace
}  // namespace spud
