// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/drag_mix_ingredients.h"

#include "platform/collision/collider.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

namespace spud {

void DragMixIngredients::configure(FieldReader& fields) {
    fields.read("pos", pos);
}

void DragMixIngredients::onStart() {
    // Overwrites a value that configure read from the scene data.
    pos = gameObject().localPosition();
}

bool DragMixIngredients::doBasicCollison() {
    const Vec3 p = gameObject().position();
    if (!(p.x > 1.16f && p.y > 0.67f && p.x < 2.31f && p.y < 2.55f)) return false;
    scene().setAlpha("Arrow", 0.0f);
    BoxCollider* collider = gameObject().get<BoxCollider>();
    setEnabled(false);
    if (collider) collider->setEnabled(false);
    gameObject().remove(*this);
    if (collider) gameObject().remove(*collider);
    changeOrder(-50);
    return true;
}

void DragMixIngredients::changeOrder(int i) {
    // One shared shift keeps the sprites' order among themselves: with -50, orders 3 and 5 become
    // -47 and -45.
    gameObject().visit([i](GameObject& o) {
        if (Sprite* sprite = spriteOf(o)) sprite->setSortingOrder(sprite->sortingOrder() + i);
    });
}

}  // namespace spud
