// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/controller.h"

namespace spud {

// Scene 1: the truck crosses the screen and stops, particles burst, and after a pause the
// interstitial is requested and stage 1 is loaded. The child does nothing here, and the
// per-frame handler does nothing either (no landscape lock, no clouds).
class loading : public Controller {
  public:
    loading();
    std::string_view className() const override { return "loading"; }
    NeededObjects neededObjects() const override;
    void onStart() override;

    void TruckMove();
    void Step20();
    void Particles();
    void Next1();
};

}  // namespace spud
