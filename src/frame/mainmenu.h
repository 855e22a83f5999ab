// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "frame/ambient_controller.h"

namespace spud {

class GameObject;
class GrownUpsCorner;
class ParentalGate;

// Scene 0: the farmer walks in, the truck drives up, the title drops and the rate button swings
// in while the clouds drift. "play" starts the game, "rate" opens the store page, the privacy
// button opens the policy panel, and the back key opens the exit dialog. The store page opens
// only once a grown-up has passed the gate; while the gate is up the menu is blocked as for
// the policy panel. The gear opens the grown-ups' corner, behind the same gate.
class mainmenu : public AmbientController {
  public:
    mainmenu();
    std::string_view className() const override { return "mainmenu"; }
    NeededObjects neededObjects() const override;
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Intro chain.
    void step();
    void canIn();
    void buttonComesIn();
    void step1();
    void step2();
    void step4();
    void exit1();

    // Buttons.
    void play();
    void rate();
    void PrivacyPolicy();
    void CloseBtn();
    void yes();
    void no();
    // The small gear: the grown-ups' corner, behind the gate.
    void corner();

  protected:
    void eachFrame() override;

  private:
    void setMenuButtonsEnabled(bool enabled);
    void showUnavailableNotice();

    GameObject* Policy = nullptr;
    GameObject* CloseBtns = nullptr;
    // Shown for NoticeSeconds when the menu was reached because a scene could not be loaded.
    GameObject* Notice = nullptr;
    float NoticeSeconds = 0.0f;
    bool check = false;
    // The grown-up check in front of the store page.
    ParentalGate* gate_ = nullptr;
    GrownUpsCorner* corner_ = nullptr;
};

}  // namespace spud
