// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/looks.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace spud {

bool looksDamaged(const GameObject& object) {
    const Sprite* sprite = spriteOf(object);
    if (!sprite) return false;
    // Only the name without folder and extension is searched, so a folder called "damaged" does
    // not count. The match is case-sensitive.
    const std::string art = std::filesystem::path(sprite->asset()).stem().string();
    return art.find("damaged") != std::string::npos;
}

void SortingByLook::look(const std::vector<GameObject*>& draggables) {
    // The flag is only ever set here, so an empty list leaves it as it was.
    if (std::any_of(draggables.begin(), draggables.end(),
                    [](const GameObject* o) { return looksDamaged(*o); }))
        sorting = true;
}

std::vector<GameObject*> SortingByLook::toPick(const std::vector<GameObject*>& draggables) const {
    if (!sorting) return draggables;
    std::vector<GameObject*> out;
    std::copy_if(draggables.begin(), draggables.end(), std::back_inserter(out),
                 [](const GameObject* o) { return looksDamaged(*o); });
    return out;
}

std::vector<GameObject*> SortingByLook::wrongPicks(
    const std::vector<GameObject*>& draggables) const {
    std::vector<GameObject*> out;
    if (!sorting) return out;
    std::copy_if(draggables.begin(), draggables.end(), std::back_inserter(out),
                 [](const GameObject* o) { return !looksDamaged(*o); });
    return out;
}

}  // namespace spud
