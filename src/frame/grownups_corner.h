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

// The grown-ups' corner: a calm panel, reached through the gate, with the volumes of music,
// sound effects and voices, the language, the calm-motion and one-tap switches, a stage picker,
// the privacy policy and the store page. A volume is a line of tiles named in the scene data
// (prefix + number) with a mark that sits on the chosen tile; a switch is one tile whose tick
// shows while it is on; the language button opens a page of every language, each named in
// itself, with a mark on the choice. A value the administrator locked is shown dimmed with a
// note and takes no taps. Changes are saved at once. Traced as "corner" (open, closed, stage,
// language with the language now spoken) and "setting" (key, value).
class GrownUpsCorner final : public Component {
  public:
    struct Actions {
        std::function<void()> closed;      // the panel went away
        std::function<void()> showPolicy;  // the parent asked for the privacy policy
    };

    // Adds the shared corner (scenes/pieces/corner.json) to the running scene; null, with the
    // fault reported, when the piece is missing or has no corner.
    static GrownUpsCorner* addTo(Engine& engine);

    std::string_view className() const override { return "GrownUpsCorner"; }
    void configure(FieldReader& fields) override;
    void onCreated() override;
    void languageChanged() override;

    void open(Actions actions);
    // Closes the panel (its close button).
    void close();
    // The back key: from the language page back to the panel, from the panel out.
    void back();
    bool isOpen() const { return open_; }
    bool showingLanguages() const { return open_ && onLanguagePage_; }

  private:
    // A line of tiles that sets one volume (tile n holds the n-th step), or the one tile of a
    // switch (its mark is the tick, shown while on).
    struct Row {
        std::string key;
        std::string tiles;
        std::vector<GameObject*> tileObjects;
        GameObject* mark = nullptr;
        GameObject* lockNote = nullptr;
        bool isSwitch = false;
    };
    void wireVolume(Row& row, int firstNumber);
    void wireSwitch(Row& row);
    void wireLanguages();
    void showRow(const Row& row);
    void showLanguage();
    void showPage(bool languages);
    void choose(Row& row, std::size_t tile);
    void chooseLanguage(std::size_t tile);
    std::size_t chosenLanguageTile() const;
    void pickStage(int scene);
    void trace(const char* state, int scene = -1) const;
    void wireTap(GameObject* object, const char* field, std::function<void()> action);

    GameObject* close_ = nullptr;
    GameObject* policy_ = nullptr;
    GameObject* rate_ = nullptr;
    GameObject* rowsPage_ = nullptr;        // the panel's rows, hidden behind the language page
    GameObject* languageButton_ = nullptr;  // shows the language spoken; opens the page
    GameObject* languageLock_ = nullptr;
    GameObject* languagePage_ = nullptr;
    GameObject* languageBack_ = nullptr;
    GameObject* languageMark_ = nullptr;
    std::string languageTiles_;
    std::vector<GameObject*> languageTileObjects_;
    std::vector<std::string> languages_;  // the language page's values, tile by tile
    std::vector<Row> rows_;
    std::string stageTiles_;
    float lockedAlpha_ = 1.0f;
    Actions actions_;
    bool open_ = false;
    bool onLanguagePage_ = false;
};

}  // namespace spud
