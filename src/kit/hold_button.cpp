// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/hold_button.h"

#include <algorithm>
#include <cmath>

#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

namespace spud {

void HoldButton::configure(FieldReader& fields) {
    if (!fields.has("seconds")) fields.fail("seconds", "a hold button needs the seconds to hold");
    fields.read("seconds", seconds_);
    if (seconds_ <= 0.0f) fields.fail("seconds", "must be positive");
    fields.read("ring", ring_);
}

void HoldButton::findMarks() {
    marks_.clear();
    // The search ends at the first missing number: with ring objects 1, 2 and 4, only two marks
    // are kept.
    if (!ring_.empty())
        for (int i = 1; GameObject* mark = scene().find(ring_, i); ++i) marks_.push_back(mark);
}

void HoldButton::onStart() {
    findMarks();
    showRing(0.0f);
}

void HoldButton::reset() {
    if (marks_.empty()) findMarks();
    holding_ = false;
    done_ = false;
    showRing(0.0f);
}

void HoldButton::showRing(float progress) {
    progress_ = progress;
    // Truncated, so a mark lights only once its full share is reached: 8 marks at 0.49 give 3.92,
    // so 3 are lit.
    const std::size_t lit = static_cast<std::size_t>(progress * static_cast<float>(marks_.size()));
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if (Sprite* sprite = spriteOf(*marks_[i])) sprite->setAlpha(i < lit ? 1.0f : 0.0f);
}

void HoldButton::trace(const char* state) const {
    engine().trace().emit("hold", [&](TraceEvent& e) {
        e["object"] = gameObject().name();
        e["state"] = state;
    });
}

void HoldButton::onPress() {
    holding_ = true;
    done_ = false;
    pressFrame_ = engine().frame();
    showRing(0.0f);
    trace("start");
}

void HoldButton::onDrag() {
    if (!holding_ || done_) return;
    const Vec2 finger(engine().screenToWorld(Vec3(engine().pointer().screenPosition(), 0.0f)));
    const BoxCollider* collider = gameObject().get<BoxCollider>();
    if (!engine().onPicture(engine().pointer().screenPosition()) || !collider ||
        !collider->containsWorldPoint(finger)) {
        cancel();
        return;
    }
    // Counted in whole frames, so a hold lasts the same number of frames on every run.
    const long needed = std::max(1L, std::lround(seconds_ / Engine::kFrameTime));
    const long held = engine().frame() - pressFrame_;
    if (held < needed) {
        showRing(static_cast<float>(held) / static_cast<float>(needed));
        return;
    }
    // Flags and ring are settled before the action runs, so an action that calls reset() is not
    // overwritten afterwards.
    done_ = true;
    holding_ = false;
    showRing(1.0f);
    trace("done");
    if (action_) action_();
}

void HoldButton::onRelease() {
    // A completed hold has already cleared holding_, so its ring stays full until the next press
    // or reset().
    if (holding_ && !done_) cancel();
    done_ = false;
}

void HoldButton::cancel() {
    holding_ = false;
    showRing(0.0f);
    trace("cancel");
}

}  // namespace spud
