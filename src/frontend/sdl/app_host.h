// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/services/services.h"

namespace spud::sdl {

// The application services on the desktop: the orientation hint, the store page in the
// browser. Quitting needs nothing here: the window loop ends once the engine asks to quit.
class SdlHost final : public AppHost {
  public:
    // Offscreen runs (screenshots, benchmarks) and kiosks never open a browser.
    explicit SdlHost(bool noBrowser) : offscreen_(noBrowser) {}
    void applyOrientation(Orientation orientation) override;
    void openUrl(const std::string& url) override;

  private:
    bool offscreen_;
};

}  // namespace spud::sdl
