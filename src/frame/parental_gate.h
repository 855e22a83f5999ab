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

// The grown-up check in front of everything that leaves the game or changes it: first hold a
// button while its ring fills, then type on a keypad of the ten digits a code of a few digits
// that the prompt names in words ("Type four, one, seven"), new each time. A wrong digit closes
// the gate; after `tries` wrong codes in a row it stays shut for `shutSeconds` and says so. A
// young child does not pass it by chance; a parent who can read passes in a few seconds.
// The gate sits on its own root object (inactive while closed) with the hold button, the close
// button, the prompt, the typed-so-far line and the keys below it, all named in the scene data.
// Traced as "gate": shown, passed, closed (with why), shut; never the code.
class ParentalGate final : public Component {
  public:
    using Action = std::function<void()>;

    // Adds the shared gate (scenes/pieces/gate.json) to the running scene; null, with the fault
    // reported, when the piece is missing or has no gate.
    static ParentalGate* addTo(Engine& engine);

    std::string_view className() const override { return "ParentalGate"; }
    void configure(FieldReader& fields) override;
    void onCreated() override;
    void update() override;
    void languageChanged() override;
    double restsUntil(double now) const override;

    // Shows the gate. `passed` runs once the check is passed; `ended` whenever the gate goes
    // away, passed or not (before `passed`, so the scene is back as it was when the store opens).
    void open(Action passed, Action ended);
    bool isOpen() const { return open_; }
    // While the keypad asks: the code's digits still to type, else empty (tests and the
    // parent-playing test driver read it; it is never traced).
    std::vector<int> codeLeft() const;
    // Whether the gate is shut for a while after too many wrong codes.
    bool shut() const;

  private:
    void translateTexts();
    std::string codePrompt() const;
    void showHold();
    void showKeypad();
    void showShut();
    void showHoldButton(bool shown, float alpha);
    void tapped(int digit);
    void close(const char* why);
    void setText(GameObject* object, const std::string& text);
    void trace(const char* state, const char* why = nullptr) const;
    std::string entryText() const;

    GameObject* hold_ = nullptr;
    GameObject* close_ = nullptr;
    GameObject* prompt_ = nullptr;
    GameObject* entry_ = nullptr;
    std::string keyPrefix_;
    std::vector<GameObject*> keys_;  // by digit
    std::string askHold_;
    std::string askCode_;             // holds "{code}", replaced by the code's words
    GameObject* shutNote_ = nullptr;  // says, calmly, that the gate rests a while
    std::vector<std::string> words_;
    // The scene's English of the prompts and words, which the translated ones come from.
    std::string englishAskHold_;
    std::string englishAskCode_;
    std::vector<std::string> englishWords_;
    int codeLength_ = 0;
    int tries_ = 0;
    float shutSeconds_ = 0.0f;
    float doneAlpha_ = 1.0f;  // the hold button's alpha once its hold is done
    Action passed_;
    Action ended_;
    std::vector<int> code_;
    std::size_t typed_ = 0;
    bool open_ = false;
    bool asking_ = false;
    bool showingShut_ = false;
};

}  // namespace spud
