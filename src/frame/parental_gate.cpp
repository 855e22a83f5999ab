// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/parental_gate.h"

#include <algorithm>

#include "kit/hold_button.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/text.h"

namespace spud {

namespace {
constexpr std::string_view kNumberSlot = "{number}";
// Digits 0 to 9, one word each.
constexpr std::size_t kDigitWords = 10;
}  // namespace

ParentalGate* ParentalGate::addTo(Engine& engine) {
    const std::vector<GameObject*> objects = engine.addPiece("gate");
    for (GameObject* object : objects)
        if (auto* gate = object->get<ParentalGate>()) return gate;
    if (!objects.empty()) engine.error("scenes/pieces/gate.json: no object carries a ParentalGate");
    return nullptr;
}

void ParentalGate::configure(FieldReader& fields) {
    for (const char* key : {"hold", "close", "prompt", "digits", "askHold", "askDigit", "words"})
        if (!fields.has(key)) fields.fail(key, "the gate needs this field");
    fields.readObject("hold", hold_);
    fields.readObject("close", close_);
    fields.readObject("prompt", prompt_);
    fields.read("digits", digitPrefix_);
    fields.read("askHold", askHold_);
    fields.read("askDigit", askDigit_);
    fields.read("words", words_);
    if (askDigit_.find(kNumberSlot) == std::string::npos)
        fields.fail("askDigit", "the prompt needs {number} where the digit's word goes");
    if (words_.size() != kDigitWords)
        fields.fail("words", "needs one word for each digit from 0 to 9");
}

void ParentalGate::onCreated() {
    // The references resolve once the whole piece is read, so the wiring waits until here.
    auto* hold = hold_ ? hold_->get<HoldButton>() : nullptr;
    auto* close = close_ ? close_->get<TapTarget>() : nullptr;
    if (!hold || !close || !prompt_ || !prompt_->get<Text>()) {
        engine().error("ParentalGate on \"" + gameObject().name() +
                       "\": hold needs a HoldButton, close a TapTarget and prompt a Text");
        return;
    }
    hold->setAction([this] { showDigits(); });
    close->setAction([this] { shut("close"); });
    digits_.clear();
    for (int i = 1; GameObject* digit = scene().find(digitPrefix_, i); ++i) {
        auto* tap = digit->get<TapTarget>();
        if (!tap || !digit->get<Text>() || digits_.size() >= kDigitWords) {
            engine().error("ParentalGate on \"" + gameObject().name() + "\": digit \"" +
                           digit->name() + "\" needs a TapTarget and a Text (at most ten digits)");
            digits_.clear();
            return;
        }
        const std::size_t index = digits_.size();
        tap->setAction([this, index] {
            if (asking_ && index < shown_.size()) tapped(shown_[index]);
        });
        digits_.push_back(digit);
    }
    if (digits_.size() < 2)
        engine().error("ParentalGate on \"" + gameObject().name() + "\": needs at least two \"" +
                       digitPrefix_ + "\" digits");
}

void ParentalGate::trace(const char* state, const char* why) const {
    engine().trace().emit("gate", [&](TraceEvent& e) {
        e["state"] = state;
        if (why) e["why"] = why;
    });
}

void ParentalGate::setPrompt(const std::string& text) {
    if (prompt_)
        if (Text* t = prompt_->get<Text>()) t->setText(text);
}

void ParentalGate::open(Action passed, Action ended) {
    if (open_) return;
    passed_ = std::move(passed);
    ended_ = std::move(ended);
    open_ = true;
    asking_ = false;
    gameObject().setActive(true);
    if (hold_) {
        hold_->setActive(true);
        if (auto* hold = hold_->get<HoldButton>()) hold->reset();
    }
    for (GameObject* digit : digits_) digit->setActive(false);
    setPrompt(askHold_);
    trace("shown");
}

void ParentalGate::showDigits() {
    if (!open_ || digits_.size() < 2) return;
    // Different digits on the tiles, one of them asked for in words.
    shown_.clear();
    while (shown_.size() < digits_.size()) {
        const int d = engine().random().rangeInt(0, static_cast<int>(kDigitWords) - 1);
        if (std::find(shown_.begin(), shown_.end(), d) == shown_.end()) shown_.push_back(d);
    }
    asked_ = shown_[static_cast<std::size_t>(
        engine().random().rangeInt(0, static_cast<int>(shown_.size()) - 1))];
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        digits_[i]->get<Text>()->setText(std::to_string(shown_[i]));
        digits_[i]->setActive(true);
    }
    if (hold_) hold_->setActive(false);
    std::string prompt = askDigit_;
    prompt.replace(prompt.find(kNumberSlot), kNumberSlot.size(),
                   words_[static_cast<std::size_t>(asked_)]);
    setPrompt(prompt);
    asking_ = true;
}

void ParentalGate::tapped(int digit) {
    if (digit != asked_) {
        shut("wrong digit");
        return;
    }
    Action passed = std::move(passed_);
    open_ = false;
    asking_ = false;
    gameObject().setActive(false);
    trace("passed");
    if (ended_) ended_();
    if (passed) passed();
}

void ParentalGate::shut(const char* why) {
    if (!open_) return;
    open_ = false;
    asking_ = false;
    gameObject().setActive(false);
    trace("closed", why);
    if (ended_) ended_();
}

}  // namespace spud
