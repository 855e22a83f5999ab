// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Built by CTest, not part of the suite: with SPUD_MISSPELT a step name is wrong and the
// compiler must refuse the file; without it the file must compile.
#include "platform/core/controller.h"

namespace compile_check {

class Walker : public spud::Controller {
  public:
    Walker();
    std::string_view className() const override { return "Walker"; }
    void WalkIn();
    void WalkOut();
};

constexpr auto kSteps =
    spud::stepTable<Walker>({{"WalkIn", &Walker::WalkIn}, {"WalkOut", &Walker::WalkOut}});

Walker::Walker() {
    defineSteps(kSteps);
}

void Walker::WalkIn() {
#ifdef SPUD_MISSPELT
    tween("man", spud::TweenRequest::move().to(1.0f).time(1).then(kSteps("WalkOt")));
#else
    tween("man", spud::TweenRequest::move().to(1.0f).time(1).then(kSteps("WalkOut")));
#endif
}

void Walker::WalkOut() {
#ifdef SPUD_MISSPELT_DELAYED
    invokeAfter(kSteps("Walkin"), 1.0);
#else
    invokeAfter(kSteps("WalkIn"), 1.0);
#endif
}

}  // namespace compile_check
