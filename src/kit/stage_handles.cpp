/*
 * Fills in the per-stage choices that StageHandle asks for: which object names react, where the
 * hint arrow goes, and what else happens on press and release. Many answers come from the object's
 * own name, so renaming a scene object changes how its handle behaves. GameManager is the shared
 * state: some arrow points read it at press time, while stage 2 and 4 handles record in it which
 * numbered object was pressed. Two handles also return a drop rectangle, which StageHandle tests
 * while dragging and on release.
 */
#include "kit/stage_handles.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "frame/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/names.h"
#include "platform/scene.h"

namespace spud {

namespace {

const std::string& nameOf(const StageHandle& handle) {
    return handle.gameObject().name();
}

// "(x, y, z)" with two decimals, as the diagnostics print positions.
std::string vectorText(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

}  // namespace

// Stage 1 ---------------------------------------------------------------------------------

bool s1_Drag1::passesNameTest() const {
    return nameOf(*this) == "showel";
}

std::optional<Vec2> s1_Drag1::arrowPoint() const {
    // The target follows the count: at 3 the arrow goes 0.5 above "dig3", and if the scene lacks
    // that object the arrow is left as it is.
    return relativeTo(buildName("dig", GameManager::Instance().ColliderCount), 0.0f, 0.5f);
}

bool s1_Drag2::passesNameTest() const {
    return nameOf(*this) == "water";
}

std::optional<Vec2> s1_Drag2::arrowPoint() const {
    return relativeTo(buildName("dig", GameManager::Instance().ColliderCount), 0.0f, 0.5f);
}

// Stage 2 ---------------------------------------------------------------------------------

std::optional<Vec2> s2_Drag1::arrowPoint() const {
    return relativeTo("bori1", 0.0f, 2.0f);
}

void s2_Drag1::afterDownArrow() {
    const int n = numberInName(nameOf(*this), "plant", 10);
    // Only plants 5 to 10 are recorded; a smaller number, or a name that gives 0, leaves DragNum
    // as it was.
    if (n >= 5) GameManager::Instance().DragNum = n;
}

std::optional<Vec2> s2_Drag2::arrowPoint() const {
    return relativeTo("bori2", 0.0f, 2.0f);
}

void s2_Drag2::afterDownArrow() {
    const int n = numberInName(nameOf(*this), "plant", 4);
    if (n != 0) GameManager::Instance().DragNum = n;
}

int s2_Drag3::sack() const {
    return numberInName(nameOf(*this), "bori", 2);
}

std::string s2_Drag3::numberedArrow() const {
    return buildName("Arrow", sack());
}

std::optional<Vec2> s2_Drag3::arrowPoint() const {
    return relativeTo("TruckCollider", -1.0f, 0.5f);
}

void s2_Drag3::setSackOrders(int frontOrder, int plantOrder) {
    const int n = sack();
    scene().setSortingOrder(buildName("borif", n), frontOrder);
    // The left sack holds plants 5 to 10, the right one plants 1 to 4.
    const int first = n == 1 ? 5 : 1;
    const int last = n == 1 ? 10 : 4;
    for (int plant = first; plant <= last; ++plant)
        scene().setSortingOrder(buildName("plant", plant), plantOrder);
}

void s2_Drag3::beforeDownArrow() {
    GameManager::Instance().BoriNum = sack();
    // Plants at 101 draw over the sack front at 99 during the drag; afterReturnHome reverses that,
    // with the front at 65 over plants at 62.
    setSackOrders(99, 101);
}

void s2_Drag3::afterReturnHome() {
    setSackOrders(65, 62);
}

// Stage 4 ---------------------------------------------------------------------------------

std::optional<Vec2> s4_Drag1::arrowPoint() const {
    return relativeTo("balti", 0.0f, 1.5f);
}

void s4_Drag1::afterDownArrow() {
    // The damaged potatoes; the bucket counts only these.
    static constexpr std::array<int, 11> kDamaged{3, 5, 6, 8, 10, 11, 13, 15, 16, 18, 20};
    // "p5" is in the list and sets DragNum to 5; "p4", or a name that gives 0, leaves it alone.
    const int n = numberInName(nameOf(*this), "p", 20);
    if (std::find(kDamaged.begin(), kDamaged.end(), n) != kDamaged.end())
        GameManager::Instance().DragNum = n;
    // pos is the home recorded on start, not where the finger now holds the object.
    engine().log().line(" Down Pos " + vectorText(pos));
}

void s4_Drag1::lastOnRelease() {
    engine().log().line(" Up Pos " + vectorText(pos));
}

// Stage 5 ---------------------------------------------------------------------------------

bool s5_Drag1::passesNameTest() const {
    return nameOf(*this) == "cutter";
}

bool s5_Drag2::passesNameTest() const {
    return numberInName(nameOf(*this), "p", 6) != 0;
}

const PlacementRule* s5_Drag2::placementRule() const {
    // Static, so the pointer handed out stays valid after the return. The rectangle is compared
    // with world positions, while placedAt is a local position.
    static constexpr PlacementRule kSlicer{
        .prefix = "p",
        .last = 6,
        .left = 1.68f,
        .bottom = -1.92f,
        .right = 3.0f,
        .top = -0.35f,
        .logWord = "Potato ",
        .placedAt = Vec3(2.124f, -1.6732f, 0.0f),
        .particles = "",
        .sound = "",
        .controller = "scene5",
        .step = "PotatoMovingDiagonal",
        .numberedArrow = "Arrow5",
    };
    return &kSlicer;
}

// Stage 7 ---------------------------------------------------------------------------------

bool s7_Drag1::passesNameTest() const {
    return nameOf(*this) == "colander";
}

// Both points are fixed, so there is an arrow point whatever objects the scene holds.
std::optional<Vec2> s7_Drag1::arrowPoint() const {
    // Read at the moment of the press: first towards the fryer, then where it pours.
    if (GameManager::Instance().p1) return Vec2(-0.165f, 0.6876f);
    return Vec2(-5.87f, 0.3678f);
}

// Stage 8 ---------------------------------------------------------------------------------

bool s8_Drag1::passesNameTest() const {
    // "close4" passes; "close5" gives 0 and gets no press reaction.
    return numberInName(nameOf(*this), "close", 4) != 0;
}

const PlacementRule* s8_Drag1::placementRule() const {
    // placedAt.x is 1.1373, left of the rectangle's edge at 1.73; the two need not agree, since
    // placedAt is relative to the object's parent.
    static constexpr PlacementRule kTruck{
        .prefix = "close",
        .last = 4,
        .left = 1.73f,
        .bottom = -1.93f,
        .right = 4.56f,
        .top = 2.3f,
        .logWord = "Close ",
        .placedAt = Vec3(1.1373f, -0.136f, 0.0f),
        .particles = "Hit4",
        .sound = "niceworksound",
        .controller = "scene8",
        .step = "CloseInTruck",
        .numberedArrow = "Arrow4",
    };
    return &kTruck;
}

}  // namespace spud
