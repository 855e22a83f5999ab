// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/child_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/button.h"
#include "platform/render/sprite.h"

namespace spud {

namespace {

// Arrows bob just above what they point at: up to this far above, and this far to the side.
constexpr float kArrowReachAbove = 3.5f;
constexpr float kArrowReachBelow = 0.3f;
constexpr float kArrowReachSide = 1.5f;

// The same names serve two purposes: hintArrows looks them up one by one, and drawnAt ignores
// objects called so. A new arrow name must be added here to work in both.
const std::array<const char*, 7> kArrowNames = {"Arrow",  "Arrow1", "Arrow2", "Arrow3",
                                                "Arrow4", "Arrow5", "Arrow6"};

struct Box {
    float left, bottom, right, top;
};

// Builds the upright world box around a sprite. The pivot is a fraction of the size: a 2 by 1
// sprite with pivot (0.5, 0.5) runs from (-1, -0.5) to (1, 0.5), and turned by 90 degrees its box
// is 1 wide and 2 high.
Box spriteBox(const GameObject& object, const Sprite& sprite) {
    const Mat4 world = object.worldMatrix();
    const Vec2 size = sprite.size();
    const Vec2 low = -sprite.pivot() * size;
    const Vec2 high = low + size;
    // The box starts inside out so that the first corner sets its four sides. It has to be
    // lowest(), because min() for a float is a tiny positive number and would spoil boxes at
    // negative coordinates.
    Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // Four corners are needed, not just two, since rotation or a negative scale can make any of
    // them the outermost.
    for (const Vec2 corner : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) {
        const Vec2 p = Vec2(world * glm::vec4(corner, 0.0f, 1.0f));
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

// Boxes that merely touch the view's edge count as overlapping.
bool overlaps(const Box& box, const ViewRect& view) {
    return box.right >= view.left && box.left <= view.right && box.top >= view.bottom &&
           box.bottom <= view.top;
}

// The object's own sprite settles the matter when it has one: a fully transparent sprite hides the
// object here even if its children are drawn. Only an object without a sprite is judged by its
// children, however deep they lie.
bool drawsSomething(const GameObject& object, const std::optional<ViewRect>& view) {
    if (const Sprite* sprite = spriteOf(object)) {
        if (!(sprite->alpha() > 0.0f)) return false;
        return !view || overlaps(spriteBox(object, *sprite), *view);
    }
    // An object drawn only by its children (a button made of parts) shows what they show.
    for (const GameObject* child : object.children())
        if (child->activeSelf() && drawsSomething(*child, view)) return true;
    return false;
}

float distance(Vec2 a, Vec2 b) {
    return glm::length(a - b);
}

}  // namespace

// A missing collider and a switched-off one give the same null, so callers need one test for both.
BoxCollider* enabledCollider(const GameObject& object) {
    BoxCollider* collider = object.get<BoxCollider>();
    return collider && collider->isLive() ? collider : nullptr;
}

// Finds a handle of whatever concrete type through the common DragHandle base. A disabled handle
// is passed over, and the first live one in component order wins.
Component* dragHandleOf(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* handle = dynamic_cast<DragHandle*>(c.get()); handle && handle->isLive())
            return handle;
    return nullptr;
}

// The offset goes through the whole world matrix, so rotation and scale inherited from parents
// move the centre too.
Vec2 colliderCentre(const BoxCollider& collider) {
    return Vec2(collider.gameObject().worldMatrix() * glm::vec4(collider.offset(), 0.0f, 1.0f));
}

std::optional<ViewRect> ChildView::worldView() const {
    const Camera* camera = engine_.camera();
    if (!camera) return std::nullopt;
    const ViewRect local = camera->view(engine_.viewport());
    const Vec3 at = camera->gameObject().position();
    // The camera's view is relative to the camera and only its position is added: a view from -8
    // to 8 with the camera at x = 10 becomes 2 to 18.
    return ViewRect{at.x + local.left, at.y + local.bottom, at.x + local.right, at.y + local.top};
}

// The margin narrows the view on all four sides: with x from 2 to 18 and a margin of 0.5, x is
// accepted from 2.5 to 17.5.
bool ChildView::inView(Vec2 world, float margin) const {
    const auto view = worldView();
    if (!view) return true;
    return world.x >= view->left + margin && world.x <= view->right - margin &&
           world.y >= view->bottom + margin && world.y <= view->top - margin;
}

bool ChildView::isVisible(const GameObject& object) const {
    // Ancestors are checked once here, which is why drawsSomething needs only activeSelf on the
    // way down.
    if (object.destroyPending() || !object.activeInHierarchy()) return false;
    return drawsSomething(object, worldView());
}

std::vector<GameObject*> ChildView::hintArrows() const {
    std::vector<GameObject*> arrows;
    for (const char* name : kArrowNames)
        if (GameObject* arrow = engine_.scene().find(name); arrow && isVisible(*arrow))
            arrows.push_back(arrow);
    return arrows;
}

namespace {

// The collider's centre, then points halfway to each corner.
std::array<Vec2, 5> spotsOn(const BoxCollider& collider) {
    // With the centre at (0, 0) and a corner at (2, 1), the spot for that corner is (1, 0.5), well
    // inside the collider even when it is rotated.
    const Vec2 centre = colliderCentre(collider);
    const auto corners = collider.worldCorners();
    return {centre, (centre + corners[0]) * 0.5f, (centre + corners[1]) * 0.5f,
            (centre + corners[2]) * 0.5f, (centre + corners[3]) * 0.5f};
}

}  // namespace

std::optional<Vec2> ChildView::touchPoint(const GameObject& object) const {
    const BoxCollider* collider = enabledCollider(object);
    // The centre must be on screen even though another spot may be the one returned, so a thing
    // mostly outside the view is not offered.
    if (!collider || !inView(colliderCentre(*collider))) return std::nullopt;
    // The first spot where nothing in front takes the finger.
    for (const Vec2 spot : spotsOn(*collider))
        if (inView(spot) && PointerInput::objectAt(engine_.scene(), spot) == &object) return spot;
    return std::nullopt;
}

// Reads the collider directly instead of through enabledCollider, because a disabled button may
// have its collider switched off and still needs a place to be tapped. Here a spot is good when
// the pointer query finds nothing at all, the opposite of touchPoint.
std::optional<Vec2> ChildView::deadSpotOn(const GameObject& object) const {
    const BoxCollider* collider = object.get<BoxCollider>();
    if (!collider) return std::nullopt;
    for (const Vec2 spot : spotsOn(*collider))
        if (inView(spot) && !PointerInput::objectAt(engine_.scene(), spot)) return spot;
    return std::nullopt;
}

std::vector<GameObject*> ChildView::tappableButtons() const {
    std::vector<GameObject*> out;
    for (GameObject* o : engine_.scene().objects()) {
        const Button* button = o->get<Button>();
        // touchPoint looks only at colliders, so a button with a transparent sprite would pass it;
        // isVisible keeps that one out.
        if (button && button->isLive() && touchPoint(*o) && isVisible(*o)) out.push_back(o);
    }
    return out;
}

std::vector<GameObject*> ChildView::disabledButtons() const {
    std::vector<GameObject*> out;
    for (GameObject* o : engine_.scene().objects()) {
        const Button* button = o->get<Button>();
        // A live button with a live collider is skipped even when something covers it. Such a
        // button is in neither list: tappableButtons drops it for having no touch point.
        if (!button || (button->isLive() && enabledCollider(*o))) continue;
        if (!isVisible(*o)) continue;
        const BoxCollider* collider = o->get<BoxCollider>();
        if (collider && inView(colliderCentre(*collider))) out.push_back(o);
    }
    return out;
}

std::vector<GameObject*> ChildView::draggables() const {
    std::vector<GameObject*> out;
    for (GameObject* o : engine_.scene().objects())
        if (dragHandleOf(*o) && touchPoint(*o) && isVisible(*o)) out.push_back(o);
    return out;
}

GameObject* ChildView::arrowAbove(const GameObject& object,
                                  const std::vector<GameObject*>& arrows) const {
    const auto at = touchPoint(object);
    if (!at) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* arrow : arrows) {
        if (arrow == &object) continue;
        const Vec2 a = Vec2(arrow->position());
        // Heights are measured from the touch point, not the collider's centre. For a touch point
        // at y = 1, arrows between y = 0.7 and y = 4.5 qualify if they are within 1.5 to either
        // side.
        const float up = a.y - at->y;
        if (up < -kArrowReachBelow || up > kArrowReachAbove ||
            std::abs(a.x - at->x) > kArrowReachSide)
            continue;
        const float d = distance(a, *at);
        // The strict comparison keeps the earlier arrow when two are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = arrow;
        }
    }
    return best;
}

GameObject* ChildView::targetBelow(Vec2 point, const GameObject* except) const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* o : engine_.scene().objects()) {
        // A held object often lies right under the arrow, and without this its own parts could be
        // chosen as the place to take it.
        if (except && (o == except || except->isAncestorOf(*o))) continue;
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        // What takes an object is a zone, not another thing to pick up or tap.
        if (dragHandleOf(*o)) continue;
        if (const Button* button = o->get<Button>(); button && button->isLive()) continue;
        const BoxCollider* collider = enabledCollider(*o);
        if (!collider) continue;
        const Vec2 c = colliderCentre(*collider);
        // This is arrowAbove seen from the other end, with the same limits: the centre may lie up
        // to 3.5 below the point or 0.3 above it.
        const float down = point.y - c.y;
        if (down < -kArrowReachBelow || down > kArrowReachAbove ||
            std::abs(point.x - c.x) > kArrowReachSide)
            continue;
        if (!inView(c)) continue;
        const float d = distance(point, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

// Tests upright boxes, not pixels, so the empty corners of a picture count as drawn.
bool ChildView::drawnAt(Vec2 world, const GameObject* except) const {
    const auto view = worldView();
    for (const GameObject* o : engine_.scene().objects()) {
        if (o == except || o->destroyPending() || !o->activeInHierarchy()) continue;
        if (std::find(kArrowNames.begin(), kArrowNames.end(), o->name()) != kArrowNames.end())
            continue;
        const Sprite* sprite = spriteOf(*o);
        if (!sprite || !(sprite->alpha() > 0.0f)) continue;
        const Box box = spriteBox(*o, *sprite);
        if (view && !overlaps(box, *view)) continue;
        if (world.x >= box.left && world.x <= box.right && world.y >= box.bottom &&
            world.y <= box.top)
            return true;
    }
    return false;
}

bool ChildView::isEmptySpace(Vec2 world) const {
    for (GameObject* o : engine_.scene().objects()) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        const BoxCollider* collider = o->get<BoxCollider>();
        if (!collider || !collider->isLive()) continue;
        // Colliders of objects that do not handle the pointer are ignored, so a point over such
        // scenery is still empty.
        const bool answersPointer = std::any_of(o->components().begin(), o->components().end(),
                                                [](const auto& c) { return c->handlesPointer(); });
        if (answersPointer && collider->containsWorldPoint(world)) return false;
    }
    return true;
}

}  // namespace spud
