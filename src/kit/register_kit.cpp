// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/register_kit.h"

#include "kit/arrow_effects.h"
#include "kit/bg_sound_controller.h"
#include "kit/blink_effects.h"
#include "kit/drag_handle.h"
#include "kit/drag_mix_ingredients.h"
#include "kit/hold_button.h"
#include "kit/pulse_effects.h"
#include "kit/rotate_axix.h"
#include "kit/scroll_script.h"
#include "kit/turn_effects.h"
#include "platform/core/component_registry.h"

void registerKitComponents(spud::ComponentRegistry& registry) {
    using namespace spud;
    // Drag handles.
    registry.add<Drag>("Drag");
    // The name repeats what the class's className() returns, as it does for HoldButton, TapTarget
    // and the blink and pulse effects; rename both together.
    registry.add<DragMixIngredients>("DragMixIngredients");
    // Buttons for grown-ups and pieces without a controller.
    registry.add<HoldButton>("HoldButton");
    // TapTarget comes from hold_button.h, where it is declared beside HoldButton.
    registry.add<TapTarget>("TapTarget");
    // Hint and motion effects.
    registry.add<DownArrowEffect>("DownArrowEffect");
    registry.add<UpArrowEffect>("UpArrowEffect");
    registry.add<LeftArrowEffect>("LeftArrowEffect");
    registry.add<RightArrowEffect>("RightArrowEffect");
    registry.add<ButtonEffect>("ButtonEffect");
    registry.add<ReadyEffect>("ReadyEffect");
    registry.add<BlinkEffect>("BlinkEffect");
    registry.add<ArrowEffect>("ArrowEffect");
    registry.add<ScaleBtnEffect>("ScaleBtnEffect");
    registry.add<LoopRotate>("LoopRotate");
    registry.add<Rotation>("Rotation");
    // This spelling is also that of the class and its className().
    registry.add<RotateAxix>("RotateAxix");
    registry.add<ScrollScript>("ScrollScript");
    registry.add<BgSoundController>("BgSoundController");
}
