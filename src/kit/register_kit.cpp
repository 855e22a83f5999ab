#include "kit/register_kit.h"

#include "kit/arrow_effects.h"
#include "kit/bg_sound_controller.h"
#include "kit/blink_effects.h"
#include "kit/drag_handle.h"
#include "kit/drag_mix_ingredients.h"
#include "kit/pulse_effects.h"
#include "kit/rotate_axix.h"
#include "kit/scroll_script.h"
#include "kit/stage_handles.h"
#include "kit/turn_effects.h"
#include "platform/component_registry.h"

void registerKitComponents(spud::ComponentRegistry& registry) {
    using namespace spud;
    // Drag handles.
    registry.add<Drag>("Drag");
    registry.add<DragMixIngredients>("DragMixIngredients");
    registry.add<s1_Drag1>("s1_Drag1");
    registry.add<s1_Drag2>("s1_Drag2");
    registry.add<s2_Drag1>("s2_Drag1");
    registry.add<s2_Drag2>("s2_Drag2");
    registry.add<s2_Drag3>("s2_Drag3");
    registry.add<s4_Drag1>("s4_Drag1");
    registry.add<s5_Drag1>("s5_Drag1");
    registry.add<s5_Drag2>("s5_Drag2");
    registry.add<s7_Drag1>("s7_Drag1");
    registry.add<s8_Drag1>("s8_Drag1");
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
    registry.add<RotateAxix>("RotateAxix");
    registry.add<ScrollScript>("ScrollScript");
    registry.add<BgSoundController>("BgSoundController");
}
