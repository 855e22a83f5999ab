// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>
#include <string_view>

#include "platform/core/controller.h"

namespace spud {

// What the per-frame handlers of the main menu, the stages and the finale share: the landscape
// lock and, in the scenes with a sky, the endless drift of "cloud1" and "cloud2" with the
// steps `cd1` and `cd2` that put a cloud back at the left edge.
// The names the cloud steps are registered under, for the step tables of derived controllers.
inline constexpr std::array<std::string_view, 2> kCloudSteps{"cd1", "cd2"};

class AmbientController : public Controller {
  public:
    struct Ambience {
        bool landscapeLock = true;
        bool clouds = false;
        // A scene that waits for the child (the menu, the finale): with calm motion its idle
        // motion rests, the clouds where they are.
        bool restsWhenCalm = false;
    };

    explicit AmbientController(Ambience ambience);

    // Each frame: landscape lock, cloud requests, then the scene's own work (eachFrame).
    void update() override;
    // The common part of the per-frame handler on its own.
    void landscapeAndClouds();

    void cd1();
    void cd2();

    // Calm motion is on and this scene's idle motion rests.
    bool idleRests() const;

  protected:
    // The scene's own per-frame work, after the common part.
    virtual void eachFrame() {}

  private:
    void driftCloud(const char* name, StepName completion);
    void backToLeftEdge(const char* name);

    Ambience ambience_;
};

}  // namespace spud
