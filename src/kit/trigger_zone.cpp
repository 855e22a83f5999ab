// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/trigger_zone.h"

#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace spud {

bool TriggerZone::matches(const ZoneRow& row, const GameObject& item) const {
    if (gameObject().name() != row.name) return false;
    return row.itemName.empty() ? item.tag() == row.tag : item.name() == row.itemName;
}

void TriggerZone::onTriggerEnter(GameObject& item) {
    for (const ZoneRow& row : rows_) {
        if (!matches(row, item)) continue;
        engine().log().line(std::string(row.logLine));
        if (auto* box = item.get<BoxCollider>()) box->setEnabled(false);
        // Later rows compare against this new tag, so another row for the old tag no longer
        // matches, while one by itemName still can.
        item.setTag("Untagged");
        item.removeAll<DragHandle>();
        itemTaken(item);
    }
}

void TriggerZone::callStage(std::string_view holder, std::string_view step) {
    if (GameObject* object = scene().find(holder))
        if (auto* stage = object->get<Controller>()) stage->invoke(step, StepVia::Direct);
}

}  // namespace spud
