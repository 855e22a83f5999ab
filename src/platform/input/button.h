// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "platform/core/component.h"

namespace spud {

// A tappable button: a press (the finger going down on its collider) calls one named step of
// the scene's controller. A disabled button ignores presses.
class Button final : public Component {
  public:
    std::string_view className() const override { return "Button"; }
    void configure(FieldReader& fields) override;
    bool handlesPointer() const override { return true; }
    void onPress() override;

    const std::string& step() const { return step_; }
    bool interactable() const { return enabled(); }

  private:
    std::string step_;
};

}  // namespace spud
