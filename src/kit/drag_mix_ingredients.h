// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "kit/drag_handle.h"

namespace spud {

// A plain handle for scene data that can also drop itself into a fixed bowl rectangle and
// lower its whole tree in the draw order.
class DragMixIngredients final : public DragHandle {
  public:
    std::string_view className() const override { return "DragMixIngredients"; }
    void configure(FieldReader& fields) override;
    void onStart() override;

    // Inside the bowl (open rectangle): hides "Arrow", takes away this handle and the box
    // collider, lowers the tree by 50 and answers true. Elsewhere it changes nothing.
    bool doBasicCollison();
    // Adds i to the sorting order of every sprite of the object and everything below it.
    void changeOrder(int i);

    // Local position, recorded on start.
    Vec3 pos{0.0f};
};

}  // namespace spud
