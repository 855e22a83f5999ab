// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/child_choice.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "app/autoplay/child_view.h"
#include "app/autoplay/hot_spots.h"
#include "app/autoplay/looks.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace spud {

namespace {

// Buttons that do not move the game on: the store page, the privacy policy, quitting.
constexpr std::array<std::string_view, 5> kLeftAlone = {"rate", "rateUs", "PrivacyPolicies", "yes",
                                                        "corner"};

// The finale's other button is left alone too: with Replay chosen, "home" is never a candidate,
// and with Home, "replay" is not.
bool leftAlone(const GameObject& o, FinaleChoice finale) {
    if (std::find(kLeftAlone.begin(), kLeftAlone.end(), o.name()) != kLeftAlone.end()) return true;
    return o.name() == (finale == FinaleChoice::Replay ? "home" : "replay");
}

}  // namespace

FinaleChoice finaleChoiceByName(const std::string& name) {
    if (name == "replay") return FinaleChoice::Replay;
    if (name == "home") return FinaleChoice::Home;
    throw std::invalid_argument("finale choice: expected replay or home, got \"" + name + "\"");
}

// The three pointers may be null: without random the first candidate is taken, without dropped all
// objects count as never dropped, and without looks no draggable is filtered out.
Intent chooseIntent(const ChildView& view, FinaleChoice finale, Random* random,
                    const DropCounts* dropped, const SortingByLook* looks) {
    const auto arrows = view.hintArrows();
    auto buttons = view.tappableButtons();
    std::erase_if(buttons, [&](GameObject* b) { return leftAlone(*b, finale); });
    auto draggables = view.draggables();
    std::vector<GameObject*> wrongPicks;
    if (looks) {
        // Must come before the next line, which narrows the list that the wrong picks are drawn
        // from.
        wrongPicks = looks->wrongPicks(draggables);
        draggables = looks->toPick(draggables);
    }
    auto withWrongPick = [&](Intent intent) {
        if (intent.kind != Intent::Kind::Drag || wrongPicks.empty()) return intent;
        const int pick = random ? random->rangeInt(0, static_cast<int>(wrongPicks.size()) - 1) : 0;
        intent.wrongPick = wrongPicks[static_cast<std::size_t>(pick)];
        return intent;
    };

    // A hinted object: the one whose arrow is nearest.
    Intent hinted;
    float best = std::numeric_limits<float>::max();
    auto consider = [&](GameObject* o, Intent::Kind kind) {
        const GameObject* arrow = view.arrowAbove(*o, arrows);
        if (!arrow) return;
        const float d = glm::length(Vec2(arrow->position()) - *view.touchPoint(*o));
        // A tie keeps the earlier candidate, so draggables win over buttons, and buttons over hot
        // spots.
        if (d < best) {
            best = d;
            hinted = {kind, o, true};
        }
    };
    for (GameObject* o : draggables) consider(o, Intent::Kind::Drag);
    for (GameObject* o : buttons) consider(o, Intent::Kind::Tap);
    for (GameObject* o : hintedHotSpots(view, arrows)) consider(o, Intent::Kind::Tap);
    if (hinted.object) return withWrongPick(hinted);

    if (!draggables.empty()) {
        auto drops = [&](const GameObject* o) {
            if (!dropped) return 0;
            const auto it = dropped->find(o->id());
            return it == dropped->end() ? 0 : it->second;
        };
        std::vector<GameObject*> fresh;
        // Only the least-dropped objects stay in the draw: with counts 2, 0 and 0 the last two do.
        // This keeps the child from retrying one failing object while others wait.
        const int fewest =
            drops(*std::min_element(draggables.begin(), draggables.end(),
                                    [&](auto* a, auto* b) { return drops(a) < drops(b); }));
        for (GameObject* o : draggables)
            if (drops(o) == fewest) fresh.push_back(o);
        const int pick = random ? random->rangeInt(0, static_cast<int>(fresh.size()) - 1) : 0;
        return withWrongPick({Intent::Kind::Drag, fresh[static_cast<std::size_t>(pick)]});
    }

    // The outer loop runs over the names, so "next" beats "play" whatever order the buttons come
    // in.
    const std::string_view finaleName = finale == FinaleChoice::Replay ? "replay" : "home";
    for (std::string_view preferred :
         {std::string_view("next"), std::string_view("play"), finaleName})
        for (GameObject* b : buttons)
            if (b->name() == preferred) return {Intent::Kind::Tap, b};
    // A single unfamiliar button is worth a tap; among several the child does not guess.
    if (buttons.size() == 1) return {Intent::Kind::Tap, buttons.front()};
    return {};
}

}  // namespace spud
