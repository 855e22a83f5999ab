// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/parental_gate.h"

#include <algorithm>

#include "kit/hold_button.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace spud {

namespace {
constexpr std::string_view kCodeSlot = "{code}";
// Digits 0 to 9: one word and one key each.
constexpr int kDigits = 10;
}  // namespace

ParentalGate* ParentalGate::addTo(Engine& engine) {
    const std::vector<GameObject*> objects = engine.addPiece("gate");
    for (GameObject* object : objects)
        if (auto* gate = object->get<ParentalGate>()) return gate;
    // Reports only a piece that loaded without a gate; an empty list returns null with no message
    // from here.
    if (!objects.empty()) engine.error("scenes/pieces/gate.json: no object carries a ParentalGate");
    return nullptr;
}

void ParentalGate::configure(FieldReader& fields) {
    for (const char* key : {"hold", "close", "prompt", "entry", "keys", "askHold", "askCode",
                            "shutNote", "words", "codeLength", "tries", "shutSeconds"})
        if (!fields.has(key)) fields.fail(key, "the gate needs this field");
    fields.readObject("hold", hold_);
    fields.readObject("close", close_);
    fields.readObject("prompt", prompt_);
    fields.readObject("entry", entry_);
    fields.read("keys", keyPrefix_);
    fields.read("askHold", askHold_);
    fields.read("askCode", askCode_);
    fields.readObject("shutNote", shutNote_);
    fields.read("words", words_);
    fields.read("codeLength", codeLength_);
    fields.read("tries", tries_);
    fields.read("shutSeconds", shutSeconds_);
    fields.read("doneAlpha", doneAlpha_);
    if (doneAlpha_ < 0.0f || doneAlpha_ > 1.0f) fields.fail("doneAlpha", "an alpha from 0 to 1");
    if (askCode_.find(kCodeSlot) == std::string::npos)
        fields.fail("askCode", "the prompt needs {code} where the code's words go");
    if (words_.size() != static_cast<std::size_t>(kDigits))
        fields.fail("words", "needs one word for each digit from 0 to 9");
    if (codeLength_ < 1) fields.fail("codeLength", "a code has at least one digit");
    if (tries_ < 1) fields.fail("tries", "at least one try before the gate stays shut");
    if (shutSeconds_ <= 0.0f) fields.fail("shutSeconds", "a positive number of seconds");
}

void ParentalGate::translateTexts() {
    const Translator& translator = engine().translator();
    askHold_ = translator.translate(englishAskHold_);
    // A translated prompt without the slot for the code's words would ask for nothing: English
    // then.
    askCode_ = translator.translate(englishAskCode_);
    if (askCode_.find(kCodeSlot) == std::string::npos) askCode_ = englishAskCode_;
    words_.clear();
    for (const std::string& word : englishWords_) words_.push_back(translator.translate(word));
}

void ParentalGate::languageChanged() {
    translateTexts();
    if (!open_) return;
    if (asking_)
        setText(prompt_, codePrompt());
    else if (!showingShut_)
        setText(prompt_, askHold_);
}

void ParentalGate::onCreated() {
    englishAskHold_ = askHold_;
    englishAskCode_ = askCode_;
    englishWords_ = words_;
    translateTexts();
    // The references resolve once the whole piece is read, so the wiring waits until here.
    auto* hold = hold_ ? hold_->get<HoldButton>() : nullptr;
    auto* close = close_ ? close_->get<TapTarget>() : nullptr;
    const bool texts = prompt_ && prompt_->get<Text>() && entry_ && entry_->get<Text>() &&
                       shutNote_ && shutNote_->get<Text>();
    if (!hold || !close || !texts) {
        engine().error(
            "ParentalGate on \"" + gameObject().name() +
            "\": hold needs a HoldButton, close a TapTarget, prompt, entry and shutNote a Text");
        return;
    }
    hold->setAction([this] { showKeypad(); });
    close->setAction([this] { this->close("close"); });
    keys_.clear();
    for (int digit = 0; digit < kDigits; ++digit) {
        GameObject* key = scene().find(keyPrefix_, digit);
        TapTarget* tap = key ? key->get<TapTarget>() : nullptr;
        if (!tap) {
            engine().error("ParentalGate on \"" + gameObject().name() + "\": needs the key \"" +
                           keyPrefix_ + std::to_string(digit) + "\" with a TapTarget");
            keys_.clear();
            return;
        }
        tap->setAction([this, digit] {
            if (asking_) tapped(digit);
        });
        keys_.push_back(key);
    }
}

void ParentalGate::trace(const char* state, const char* why) const {
    engine().trace().emit("gate", [&](TraceEvent& e) {
        e["state"] = state;
        if (why) e["why"] = why;
    });
}

void ParentalGate::setText(GameObject* object, const std::string& text) {
    if (object)
        if (Text* t = object->get<Text>()) t->setText(text);
}

double ParentalGate::restsUntil(double now) const {
    // Showing the quiet minute, it asks for the hold again once the minute is over.
    if (open_ && showingShut_) return std::max(now, engine().gateLock().shutUntil);
    return Component::restsUntil(now);
}

bool ParentalGate::shut() const {
    return engine().time() < engine().gateLock().shutUntil;
}

std::vector<int> ParentalGate::codeLeft() const {
    if (!asking_) return {};
    return std::vector<int>(code_.begin() + static_cast<std::ptrdiff_t>(typed_), code_.end());
}

void ParentalGate::open(Action passed, Action ended) {
    if (open_) return;
    passed_ = std::move(passed);
    ended_ = std::move(ended);
    open_ = true;
    gameObject().setActive(true);
    trace("shown");
    if (shut())
        showShut();
    else
        showHold();
}

void ParentalGate::update() {
    // Once the quiet minute is over, an open gate asks for the hold again.
    if (open_ && showingShut_ && !shut()) showHold();
}

void ParentalGate::showHold() {
    asking_ = false;
    showingShut_ = false;
    showHoldButton(true, 1.0f);
    if (hold_)
        if (auto* hold = hold_->get<HoldButton>()) hold->reset();
    for (GameObject* key : keys_) key->setActive(false);
    setText(entry_, "");
    setText(prompt_, askHold_);
    if (shutNote_) shutNote_->setActive(false);
}

void ParentalGate::showShut() {
    asking_ = false;
    showingShut_ = true;
    showHoldButton(false, 1.0f);
    for (GameObject* key : keys_) key->setActive(false);
    setText(entry_, "");
    setText(prompt_, "");
    if (shutNote_) shutNote_->setActive(true);
}

void ParentalGate::showKeypad() {
    if (!open_ || keys_.empty()) return;
    // A new code each time, from the game's own seeded random numbers, so runs replay alike.
    code_.clear();
    for (int i = 0; i < codeLength_; ++i)
        code_.push_back(engine().random().rangeInt(0, kDigits - 1));
    typed_ = 0;
    // The hold stays in sight, done and faded, and takes no more presses.
    showHoldButton(true, doneAlpha_);
    for (GameObject* key : keys_) key->setActive(true);
    setText(prompt_, codePrompt());
    setText(entry_, entryText());
    asking_ = true;
}

std::string ParentalGate::codePrompt() const {
    std::string words;
    for (std::size_t i = 0; i < code_.size(); ++i)
        words += (i == 0 ? "" : ", ") + words_[static_cast<std::size_t>(code_[i])];
    std::string prompt = askCode_;
    prompt.replace(prompt.find(kCodeSlot), kCodeSlot.size(), words);
    return prompt;
}

void ParentalGate::showHoldButton(bool shown, float alpha) {
    if (!hold_) return;
    hold_->setActive(shown);
    if (auto* sprite = hold_->get<Sprite>()) sprite->setAlpha(alpha);
    if (auto* box = hold_->get<BoxCollider>()) box->setEnabled(alpha >= 1.0f);
}

std::string ParentalGate::entryText() const {
    // The digits typed so far, then a dash for each still to come: "4 1 -".
    std::string text;
    for (std::size_t i = 0; i < code_.size(); ++i) {
        if (i > 0) text += ' ';
        text += i < typed_ ? std::to_string(code_[i]) : "-";
    }
    return text;
}

void ParentalGate::tapped(int digit) {
    Engine::GateLock& lock = engine().gateLock();
    if (digit != code_[typed_]) {
        asking_ = false;
        if (++lock.wrongInARow >= tries_) {
            lock.wrongInARow = 0;
            lock.shutUntil = engine().time() + shutSeconds_;
            trace("shut", "wrong codes");
            showShut();
            return;
        }
        close("wrong digit");
        return;
    }
    ++typed_;
    setText(entry_, entryText());
    if (typed_ < code_.size()) return;
    lock.wrongInARow = 0;
    Action passed = std::move(passed_);
    open_ = false;
    asking_ = false;
    gameObject().setActive(false);
    trace("passed");
    if (ended_) ended_();
    if (passed) passed();
}

void ParentalGate::close(const char* why) {
    if (!open_) return;
    open_ = false;
    asking_ = false;
    showingShut_ = false;
    gameObject().setActive(false);
    trace("closed", why);
    if (ended_) ended_();
}

}  // namespace spud
