// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"

namespace spud {

// Keeps its object (the menu's background music) alive across scene loads. The first one to
// come into being survives for the rest of the run; every later copy destroys its own object
// at once.
class BgSoundController final : public Component {
  public:
    BgSoundController() = default;
    ~BgSoundController() override;
    std::string_view className() const override { return "BgSoundController"; }
    void onCreated() override;

    // The surviving controller, or null.
    static BgSoundController* Instance() { return instance; }

  private:
    static BgSoundController* instance;
};

}  // namespace spud
