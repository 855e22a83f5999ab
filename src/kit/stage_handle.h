// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "kit/drag_handle.h"

namespace spud {

// A drop rectangle that a handle tests itself while its object is dragged and when it is let
// go (instead of a trigger zone). When the object or the finger holding it is inside (edges
// excluded), the object is placed and its handle goes.
struct PlacementRule {
    std::string_view prefix;  // the object's name is prefix + n, n from 1 to last
    int last = 0;
    float left = 0, bottom = 0, right = 0, top = 0;
    std::string_view logWord;        // log line: logWord, n, " debug"
    Vec3 placedAt{0.0f};             // local position once placed
    std::string_view particles;      // played on placement (empty: none)
    std::string_view sound;          // played on placement (empty: none)
    std::string_view controller;     // object carrying the stage controller
    std::string_view step;           // step called on it directly
    std::string_view numberedArrow;  // hidden with "Arrow"
};

// The handle of one stage role. On start it records the home position and the sprite's draw
// order; for objects that pass its name test, press pauses the object's tweens, raises its
// sprite, clicks, swaps the hint arrows and puts "Arrow" over the target; release undoes that
// and sends the object home. Each stage class fills in its row: name test, raised order,
// numbered arrow, arrow point and any further reactions.
class StageHandle : public DragHandle {
  public:
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Puts the hint arrow "Arrow" at (pX, pY, 0) with a fresh bobbing effect.
    void downArrow(float pX, float pY);

    // Home position (world, or local for handles whose home is local) and the sprite's
    // draw order, both recorded on start.
    Vec3 pos{0.0f};
    int sortOrder = 0;

  protected:
    // Whether the press and release reactions run for this object.
    virtual bool passesNameTest() const { return true; }
    virtual int raisedOrder() const { return 100; }
    virtual bool homeIsLocal() const { return false; }
    // The numbered hint arrow hidden on press and shown on release (empty: none).
    virtual std::string numberedArrow() const { return {}; }
    // Where "Arrow" goes on press; none when the object it is taken from is missing.
    virtual std::optional<Vec2> arrowPoint() const = 0;
    virtual const PlacementRule* placementRule() const { return nullptr; }

    virtual void beforeDownArrow() {}
    virtual void afterDownArrow() {}
    virtual void afterReturnHome() {}
    virtual void lastOnRelease() {}

    const std::string& objectName() const;
    // Point relative to a named object's world position; none if the scene lacks it.
    std::optional<Vec2> relativeTo(std::string_view objectName, float dx, float dy) const;

  private:
    void pressReaction() final;
    void dragReaction() final;
    void releaseReaction() final;
    // Places the object when it, or the finger holding it, is inside the placement rule's
    // rectangle; false when the handle has no rule or neither is inside.
    bool placeIfDropped();
    void place(const PlacementRule& rule, int n);
};

// The number n for which the name is prefix + n with n from 1 to last, or 0.
int numberInName(const std::string& name, std::string_view prefix, int last);

}  // namespace spud
