// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/services.h"

#include "platform/data/trace.h"

namespace spud {

void TracingAdService::initialise(bool consent) {
    trace_.emit("ad", [&](TraceEvent& e) {
        e["call"] = "init";
        e["consent"] = consent;
    });
}

void TracingAdService::showBanner(int placement) {
    // Set outside the lambda, because emit() returns without running it while the trace is
    // inactive.
    bannerVisible_ = true;
    trace_.emit("ad", [&](TraceEvent& e) {
        e["call"] = "banner";
        e["placement"] = placement;
    });
}

void TracingAdService::hideBanner() {
    bannerVisible_ = false;
    trace_.emit("ad", [&](TraceEvent& e) { e["call"] = "hide_banner"; });
}

void TracingAdService::showInterstitial(int placement) {
    trace_.emit("ad", [&](TraceEvent& e) {
        e["call"] = "interstitial";
        e["placement"] = placement;
    });
}

}  // namespace spud
