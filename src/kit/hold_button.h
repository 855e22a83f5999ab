// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace spud {

class GameObject;

// A button for grown-ups: it acts only when the finger stays on it for `seconds`. While it is
// held, the marks of its ring (the objects named `ring` followed by 1, 2, ...) light up one by
// one; lifting the finger early, or sliding off the button, empties the ring and does nothing.
// A plain tap therefore never acts. Holds are traced ("hold": start, cancel, done).
class HoldButton final : public Component {
  public:
    using Action = std::function<void()>;

    std::string_view className() const override { return "HoldButton"; }
    void configure(FieldReader& fields) override;
    void onStart() override;
    bool handlesPointer() const override { return true; }
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

    // Back to the state before any hold: ring empty, nothing under way.
    void reset();
    // What a completed hold does (set by the code that owns the button).
    void setAction(Action action) { action_ = std::move(action); }
    float seconds() const { return seconds_; }
    // Share of the hold done, 0 to 1 (0 when not held).
    float progress() const { return progress_; }

  private:
    void findMarks();
    void showRing(float progress);
    void cancel();
    void trace(const char* state) const;

    float seconds_ = 0.0f;
    std::string ring_;
    std::vector<GameObject*> marks_;
    Action action_;
    long pressFrame_ = 0;
    bool holding_ = false;
    bool done_ = false;
    float progress_ = 0.0f;
};

// A plain tap target for pieces without a controller: a press calls the owner's action.
class TapTarget final : public Component {
  public:
    using Action = std::function<void()>;

    std::string_view className() const override { return "TapTarget"; }
    bool handlesPointer() const override { return true; }
    void onPress() override {
        if (action_) action_();
    }
    void setAction(Action action) { action_ = std::move(action); }

  private:
    Action action_;
};

}  // namespace spud
