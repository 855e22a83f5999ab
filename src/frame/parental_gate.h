// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace spud {

class Engine;
class GameObject;

// The grown-up check in front of the store page: first hold a button while its ring fills,
// then tap, among a few shown digits, the one the prompt names in words. A young child does
// not pass it by chance; a parent passes it in a few seconds. The gate sits on its own root
// object (inactive while closed) with the hold button, the close button, the prompt and the
// digit tiles below it, all named in the scene data. Traced as "gate": shown, passed, closed.
class ParentalGate final : public Component {
  public:
    using Action = std::function<void()>;

    // Adds the shared gate (scenes/pieces/gate.json) to the running scene; null, with the fault
    // reported, when the piece is missing or has no gate.
    static ParentalGate* addTo(Engine& engine);

    std::string_view className() const override { return "ParentalGate"; }
    void configure(FieldReader& fields) override;
    void onCreated() override;

    // Shows the gate. `passed` runs once the check is passed; `ended` whenever the gate goes
    // away, passed or not (before `passed`, so the scene is back as it was when the store opens).
    void open(Action passed, Action ended);
    bool isOpen() const { return open_; }
    // The digit the prompt asks for while the digits are shown, else -1.
    int askedDigit() const { return asking_ ? asked_ : -1; }

  private:
    void showDigits();
    void tapped(int digit);
    void shut(const char* why);
    void setPrompt(const std::string& text);
    void trace(const char* state, const char* why = nullptr) const;

    GameObject* hold_ = nullptr;
    GameObject* close_ = nullptr;
    GameObject* prompt_ = nullptr;
    std::string digitPrefix_;
    std::vector<GameObject*> digits_;
    std::vector<int> shown_;
    std::string askHold_;
    std::string askDigit_;  // holds "{number}", replaced by the asked digit's word
    std::vector<std::string> words_;
    Action passed_;
    Action ended_;
    bool open_ = false;
    bool asking_ = false;
    int asked_ = -1;
};

}  // namespace spud
