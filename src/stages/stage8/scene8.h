// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "frame/stage_tail.h"

namespace spud {

// Stage 8: packing and dispatch. Four cartons, one after the other: an open carton rides in
// under the filling lever, the lever drops four packs into it, its button closes it, the
// closed carton rides along the belt while the camera pans to the truck, the child drags it
// into the truck (the carton's own handle tests the drop rectangle and calls `CloseInTruck`),
// it settles there and the camera pans back. After the fourth the truck drives off with its
// load and the shared tail brings in "next".
//
// `counter` numbers the carton being worked (1 to 4; 0 on start and once the truck is sent
// off); `PackCounter` the pack dropping into it (1 to 4; 0 between cartons). Both start at 0
// whatever the scene file says.
class scene8 : public StageController {
  public:
    scene8();
    std::string_view className() const override { return "scene8"; }
    NeededObjects neededObjects() const override;
    void configure(FieldReader& fields) override;
    void onStart() override;

    void OpenIn();
    void UpButtonTrue();
    void UpBtn();
    void PacketsMoves();
    void CloseButtonTrue();
    void CloseBtn();
    void Camera1();
    void CloseMove();
    void CloseDrag();
    void CloseInTruck();
    void Camera2();
    void TruckOut();

    int counter = 0;
    int PackCounter = 0;

  private:
    // "open", "close", "inner", "upper" followed by the current carton's number.
    std::string current(const char* prefix) const;
    // The object carrying the scene's camera (empty when the scene has none).
    std::string cameraName() const;
    void setColliderEnabled(const std::string& object, bool enabled);
    void playAnimation(const std::string& object);
};

}  // namespace spud
