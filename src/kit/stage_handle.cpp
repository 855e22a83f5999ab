// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/stage_handle.h"

#include "kit/arrow_effects.h"
#include "platform/collision/collider.h"
#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/names.h"
#include "platform/core/scene.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

namespace spud {

int numberInName(const std::string& name, std::string_view prefix, int last) {
    // Whole names are compared, so "plant10" is not taken for "plant1", and with last 10 the name
    // "plant12" gives 0.
    for (int n = 1; n <= last; ++n)
        if (name == buildName(prefix, n)) return n;
    return 0;
}

void StageHandle::configure(FieldReader& fields) {
    // Accepted for scene data, but start records both afresh.
    fields.read("pos", pos);
    fields.read("sortOrder", sortOrder);
}

void StageHandle::onStart() {
    pos = homeIsLocal() ? gameObject().localPosition() : gameObject().position();
    if (const Sprite* sprite = spriteOf(gameObject())) sortOrder = sprite->sortingOrder();
}

const std::string& StageHandle::objectName() const {
    return gameObject().name();
}

std::optional<Vec2> StageHandle::relativeTo(std::string_view objectName, float dx, float dy) const {
    const GameObject* target = scene().find(objectName);
    if (!target) return std::nullopt;
    const Vec3 p = target->position();
    return Vec2(p.x + dx, p.y + dy);
}

void StageHandle::downArrow(float pX, float pY) {
    GameObject* arrow = scene().find("Arrow");
    if (!arrow) return;
    Sprite* sprite = spriteOf(*arrow);
    if (sprite) sprite->setAlpha(0.0f);
    // The old bobbing is ended before the move, so that no running tween or earlier effect goes on
    // moving the arrow around its former place.
    engine().tweens().stop(*arrow);
    if (auto* down = arrow->get<DownArrowEffect>()) arrow->remove(*down);
    if (auto* left = arrow->get<LeftArrowEffect>()) arrow->remove(*left);
    arrow->setPosition(Vec3(pX, pY, 0.0f));
    arrow->add<DownArrowEffect>();
    if (sprite) sprite->setAlpha(1.0f);
}

void StageHandle::pressReaction() {
    if (!passesNameTest()) return;
    engine().tweens().pause(gameObject());
    if (Sprite* sprite = spriteOf(gameObject())) sprite->setSortingOrder(raisedOrder());
    scene().playSound("click");
    const std::string numbered = numberedArrow();
    if (!numbered.empty()) scene().setAlpha(numbered, 0.0f);
    // This hook runs before the arrow is moved; afterDownArrow runs even when there is no arrow
    // point.
    beforeDownArrow();
    if (const std::optional<Vec2> point = arrowPoint()) downArrow(point->x, point->y);
    afterDownArrow();
}

void StageHandle::releaseReaction() {
    // A finger lifted on the target places the object even if no drag step saw it there.
    if (placeIfDropped()) return;
    if (!passesNameTest()) return;
    engine().tweens().resume(gameObject());
    // The order recorded on start comes back, not the one the sprite had just before this press.
    if (Sprite* sprite = spriteOf(gameObject())) sprite->setSortingOrder(sortOrder);
    if (homeIsLocal())
        gameObject().setLocalPosition(pos);
    else
        gameObject().setPosition(pos);
    afterReturnHome();
    scene().setAlpha("Arrow", 0.0f);
    const std::string numbered = numberedArrow();
    if (!numbered.empty()) scene().setAlpha(numbered, 1.0f);
    lastOnRelease();
}

bool StageHandle::placeIfDropped() {
    const PlacementRule* rule = placementRule();
    if (!rule) return false;
    const int n = numberInName(gameObject().name(), rule->prefix, rule->last);
    if (n == 0) return false;
    // Open rectangle: a point on an edge is outside.
    auto inside = [rule](Vec3 p) {
        return p.x > rule->left && p.y > rule->bottom && p.x < rule->right && p.y < rule->top;
    };
    // The object, or the finger holding it: a child who puts the finger on the target has
    // dropped the object there, whatever part of it was grabbed.
    if (!inside(gameObject().position()) && !inside(pointerWorld())) return false;
    place(*rule, n);
    return true;
}

void StageHandle::dragReaction() {
    // The object has already moved in this step, so its new position is tested. After a hit the
    // handle is pending removal, and DragHandle then ignores further drags and the release, so the
    // object is not sent home.
    placeIfDropped();
}

void StageHandle::place(const PlacementRule& rule, int n) {
    engine().log().line(buildName(rule.logWord, n, " debug"));
    gameObject().setLocalPosition(rule.placedAt);
    if (Sprite* sprite = spriteOf(gameObject())) sprite->setSortingOrder(sortOrder);
    // The tweens paused on press stay paused: the object rests where it was placed.
    gameObject().remove(*this);
    if (auto* collider = gameObject().get<BoxCollider>()) gameObject().remove(*collider);
    if (!rule.particles.empty()) scene().playParticles(rule.particles);
    if (!rule.sound.empty()) scene().playSound(rule.sound);
    // If the object or its Controller is missing, the placement still stands and no step runs.
    if (GameObject* holder = scene().find(rule.controller))
        if (auto* controller = holder->get<Controller>())
            controller->invoke(rule.step, StepVia::Direct);
    // Hidden after the step call, so an alpha the step gives these arrows during the call is
    // overridden.
    scene().setAlpha("Arrow", 0.0f);
    scene().setAlpha(rule.numberedArrow, 0.0f);
}

}  // namespace spud
