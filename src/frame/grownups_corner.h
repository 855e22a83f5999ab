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
// sound effects and voices, the language, a stage picker, the privacy policy and the store
// page. Each row is a line of tiles named in the scene data (prefix + number) with a mark that
// sits on the chosen tile; a value the administrator locked is shown dimmed with a note and
// takes no taps. Changes are saved at once. Traced as "corner" (open, closed, stage) and
// "setting" (key, value).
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

    void open(Actions actions);
    // Closes the panel (its close button, or the back key through the scene's controller).
    void close();
    bool isOpen() const { return open_; }

  private:
    // One row of tiles that sets one setting; tile n holds the row's n-th value.
    struct Row {
        std::string key;
        std::string tiles;
        std::vector<GameObject*> tileObjects;
        GameObject* mark = nullptr;
        GameObject* lockNote = nullptr;
    };
    void wireRow(Row& row, int firstNumber);
    void showRow(const Row& row);
    void choose(Row& row, std::size_t tile);
    void pickStage(int scene);
    void trace(const char* state, int scene = -1) const;

    GameObject* close_ = nullptr;
    GameObject* policy_ = nullptr;
    GameObject* rate_ = nullptr;
    std::vector<Row> rows_;
    std::vector<std::string> languages_;  // the language row's values, tile by tile
    std::string stageTiles_;
    std::vector<int> stageScenes_;  // the scene each stage tile starts
    float lockedAlpha_ = 1.0f;
    Actions actions_;
    bool open_ = false;
};

}  // namespace spud
