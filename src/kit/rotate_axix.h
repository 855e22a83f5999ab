// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// A knob the child turns with a finger: the object turns about its own position so that the
// point it was grabbed by stays under the finger. No limit on the angle.
class RotateAxix final : public Component {
  public:
    std::string_view className() const override { return "RotateAxix"; }
    void configure(FieldReader& fields) override;
    bool handlesPointer() const override { return true; }
    void onPress() override;
    void onDrag() override;

    // Pointer angle minus the object's angle at the moment of the press, in degrees.
    float baseAngle = 0.0f;

  private:
    // Angle of the pointer around the object on screen, counter-clockwise from +x.
    float pointerAngle() const;
};

}  // namespace spud
