// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/mainmenu.h"

#include "frame/game_manager.h"
#include "frame/grownups_corner.h"
#include "frame/leave_game.h"
#include "frame/parental_gate.h"
#include "frame/sequence.h"
#include "frame/wheels.h"
#include "platform/core/engine.h"
#include "platform/data/fields.h"

namespace spud {

namespace {

// Every step of mainmenu by the name traces carry; kSteps("Name") is checked while compiling.
constexpr auto kSteps = stepTable<mainmenu>({{"step", &mainmenu::step},
                                             {"canIn", &mainmenu::canIn},
                                             {"buttonComesIn", &mainmenu::buttonComesIn},
                                             {"step1", &mainmenu::step1},
                                             {"step2", &mainmenu::step2},
                                             {"step4", &mainmenu::step4},
                                             {"exit1", &mainmenu::exit1},
                                             {"play", &mainmenu::play},
                                             {"rate", &mainmenu::rate},
                                             {"PrivacyPolicy", &mainmenu::PrivacyPolicy},
                                             {"CloseBtn", &mainmenu::CloseBtn},
                                             {"yes", &mainmenu::yes},
                                             {"no", &mainmenu::no},
                                             {"corner", &mainmenu::corner}},
                                            kCloudSteps);
constexpr double kFirstStepDelay = 0.5;
constexpr double kTitleDelay = 1.0;
constexpr double kExitDelay = 1.0;
constexpr float kDialogTime = 1.5f;
constexpr float kDialogParkX = 10.6f;
}  // namespace

mainmenu::mainmenu()
    : AmbientController(Ambience{.landscapeLock = true, .clouds = true, .restsWhenCalm = true}) {
    defineSteps(kSteps);
}

void mainmenu::configure(FieldReader& fields) {
    fields.readObject("Policy", Policy);
    fields.readObject("CloseBtns", CloseBtns);
    fields.readObject("Notice", Notice);
    fields.read("NoticeSeconds", NoticeSeconds);
    // The duration matters only when the scene data names a notice; zero or a negative number is
    // then reported as a field error.
    if (fields.has("Notice") && NoticeSeconds <= 0.0f)
        fields.fail("NoticeSeconds", "the notice needs a positive number of seconds to stay up");
}

void mainmenu::onStart() {
    engine().ads().initialise(true);
    GameManager::Instance().exit = true;
    check = true;
    invokeAfter(kSteps("step"), kFirstStepDelay);
    if (engine().unavailableScene()) showUnavailableNotice();
    gate_ = ParentalGate::addTo(engine());
    corner_ = GrownUpsCorner::addTo(engine());
}

void mainmenu::showUnavailableNotice() {
    if (!Notice) return;
    Notice->setActive(true);
    // A routine rather than a step: the notice is not part of the menu's own chain.
    GameObject* notice = Notice;
    // The due time is absolute engine time: with NoticeSeconds 5 at time 2 it is 7. The lambda
    // holds its own copy of the pointer and does not read the Notice field again.
    engine().timers().startRoutine(
        gameObject().id(), this,
        [notice] {
            notice->setActive(false);
            return -1.0;
        },
        engine().time() + NoticeSeconds);
}

void mainmenu::step() {
    tween("man",
          TweenRequest::move().to(3.35f, -0.828f).time(2).easing("linear").then(kSteps("canIn")));
}

void mainmenu::canIn() {
    tween("truck", TweenRequest::move()
                       .to(-0.7233f, -1.92f)
                       .speed(2)
                       .easing("linear")
                       .then(kSteps("buttonComesIn")));
    spinWheels(*this);
}

void mainmenu::buttonComesIn() {
    pauseWheels(*this);
    invokeAfter(kSteps("step1"), kTitleDelay);
}

void mainmenu::step1() {
    tween("text", TweenRequest::move()
                      .to(0.0f, 1.1516f)
                      .time(1)
                      .easing("easeOutBounce")
                      .then(kSteps("step2")));
}

void mainmenu::step2() {
    tween("rate", TweenRequest::move()
                      .to(-3.72f, 0.0293f)
                      .time(1)
                      .easing("easeInOutElastic")
                      .then(kSteps("step4")));
    // The store button is for grown-ups: with calm motion it comes in and rests.
    if (idleRests()) return;
    tween("rate", TweenRequest::scale()
                      .to(1.1f, 1.1f)
                      .time(0.5f)
                      .easing("easeInOutElastic")
                      .looping(LoopMode::PingPong));
    tween("rate", TweenRequest::rotate()
                      .to(std::nullopt, std::nullopt, -1080.0f)
                      .time(4)
                      .after(0.1f)
                      .easing("easeOutElastic")
                      .looping(LoopMode::Loop));
}

void mainmenu::step4() {
    invokeAfter(kSteps("exit1"), kExitDelay);
}

void mainmenu::exit1() {
    GameManager::Instance().exit = true;
}

void mainmenu::eachFrame() {
    // The back key closes the corner, and this release does nothing more.
    if (corner_ && corner_->isOpen()) {
        if (engine().pointer().backReleasedThisFrame()) corner_->back();
        return;
    }
    if (!check || !engine().pointer().backReleasedThisFrame() || !GameManager::Instance().exit)
        return;
    check = false;
    engine().ads().showInterstitial(sequence::kInterstitialExitAndFinale);
    tween("pop",
          TweenRequest::move().to(0.0f, 0.0f).time(kDialogTime).after(0).easing("easeOutElastic"));
    setMenuButtonsEnabled(false);
}

void mainmenu::setMenuButtonsEnabled(bool enabled) {
    for (const char* button : {"play", "rate", "PrivacyPolicies", "corner"})
        scene().setButtonEnabled(button, enabled);
}

// The back key and the menu's buttons work again at once, while the dialog still has its 1.5 s
// slide ahead.
void mainmenu::no() {
    check = true;
    scene().playSound("click");
    tween("pop", TweenRequest::move()
                     .to(kDialogParkX, 0.0f)
                     .time(kDialogTime)
                     .after(0)
                     .easing("easeOutElastic"));
    setMenuButtonsEnabled(true);
}

void mainmenu::yes() {
    scene().playSound("click");
    leaveGame(engine());
}

// Either object may be absent from the scene data, hence the null tests. CloseBtn undoes each of
// these changes.
void mainmenu::PrivacyPolicy() {
    if (Policy) Policy->setActive(true);
    if (CloseBtns) CloseBtns->setActive(true);
    check = false;
    setMenuButtonsEnabled(false);
}

void mainmenu::CloseBtn() {
    if (Policy) Policy->setActive(false);
    if (CloseBtns) CloseBtns->setActive(false);
    setMenuButtonsEnabled(true);
    check = true;
}

void mainmenu::play() {
    // The shared state outlives this scene, so the flag stays false in the scenes that follow
    // until the menu's onStart sets it again.
    GameManager::Instance().exit = false;
    engine().ads().showBanner(sequence::kBanner);
    engine().requestScene(sequence::kLoading);
}

void mainmenu::rate() {
    // Without its gate the store stays shut: the fault was reported when the gate was added.
    if (!gate_ || gate_->isOpen()) return;
    // Keeps the back key from bringing in the leave dialog while the gate is up; the second
    // callback restores this and the buttons together.
    check = false;
    setMenuButtonsEnabled(false);
    gate_->open([this] { engine().openStorePage(); },
                [this] {
                    setMenuButtonsEnabled(true);
                    check = true;
                });
}

void mainmenu::corner() {
    if (!gate_ || !corner_ || gate_->isOpen() || corner_->isOpen()) return;
    check = false;
    setMenuButtonsEnabled(false);
    auto backToIdle = [this] {
        setMenuButtonsEnabled(true);
        check = true;
    };
    gate_->open(
        [this, backToIdle] {
            // The gate has given the menu back; the corner takes it again at once.
            check = false;
            setMenuButtonsEnabled(false);
            corner_->open({.closed = backToIdle, .showPolicy = [this] { PrivacyPolicy(); }});
        },
        backToIdle);
}

// The walk-in chain (farmer, truck, title), the button that starts the game, and the leave
// dialog, whose buttons are the only way back once the back key has shut the menu's own.
// The policy page and its close button are named by fields: without them the privacy button
// would shut the menu and show nothing to close.
NeededObjects mainmenu::neededObjects() const {
    return NeededObjects{}
        .add({"man", "truck", "text", "play", "pop", "yes", "no"})
        .field("Policy", Policy != nullptr)
        .field("CloseBtns", CloseBtns != nullptr);
}

}  // namespace spud
