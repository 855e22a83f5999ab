// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/hot_spots.h"

#include "app/autoplay/child_view.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/button.h"

namespace spud {

std::vector<GameObject*> hintedHotSpots(const ChildView& view,
                                        const std::vector<GameObject*>& arrows) {
    std::vector<GameObject*> out;
    for (GameObject* o : view.engine().scene().objects()) {
        const Button* button = o->get<Button>();
        if (!button || !button->isLive() || o->destroyPending() || !o->activeInHierarchy())
            continue;
        if (view.isVisible(*o)) continue;  // a visible one is an ordinary button
        const auto at = view.touchPoint(*o);
        // The button itself is left out of the drawing test, so the picture has to come from
        // another object.
        if (!at || !view.drawnAt(*at, o)) continue;
        if (view.arrowAbove(*o, arrows)) out.push_back(o);
    }
    return out;
}

}  // namespace spud
