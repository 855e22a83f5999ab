// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/button.h"

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"

namespace spud {

void Button::configure(FieldReader& fields) {
    fields.read("step", step_);
    // Stays true for setEnabled unless the read below changes it.
    bool enabled = true;
    fields.read("enabled", enabled);
    setEnabled(enabled);
}

void Button::onPress() {
    if (!enabled()) return;
    // The scene's one controller receives the step.
    if (Controller* controller = scene().controller()) {
        controller->invoke(step_, StepVia::Button);
        return;
    }
    engine().error("button \"" + gameObject().name() +
                   "\": the scene has no controller for step \"" + step_ + "\"");
}

}  // namespace spud
