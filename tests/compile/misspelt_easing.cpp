// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Built by CTest, not part of the suite: with SPUD_MISSPELT the easing name is wrong and the
// compiler must refuse the file; without it the file must compile.
#include "platform/tween/tween.h"

spud::TweenRequest request() {
#ifdef SPUD_MISSPELT
    return spud::TweenRequest::move().to(1.0f).time(1).easing("easeOutBounc");
#else
    return spud::TweenRequest::move().to(1.0f).time(1).easing("easeOutBounce");
#endif
}
