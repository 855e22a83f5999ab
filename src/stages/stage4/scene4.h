// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "frame/stage_tail.h"

namespace spud {

// Stage 4: picking out the damaged potatoes. A picture cue pops up and shrinks away; then
// twenty potatoes ride an endless conveyor of four segments past the bucket, and the child
// drops the eleven damaged ones into it. The bucket's zone calls `Step20` on the eleventh,
// which stops the belt where it stands and leads into the shared tail ("next").
class scene4 : public StageController {
  public:
    scene4();
    std::string_view className() const override { return "scene4"; }
    NeededObjects neededObjects() const override;
    void onStart() override;

    void TextShow();
    void TextDisp();
    void AddDrag();

    // The conveyor: each move runs its segment to the right end, and the segment's own step
    // puts it back at the left end and moves it again.
    void move1();
    void move2();
    void move3();
    void move4();
    void bar();
    void bar2();
    void bar3();
    void bar4();
    // Takes the handles off the good potatoes, which are never taken into the bucket.
    void Dest();

  private:
    void runSegment(const char* segment, float endX, StepName onArrival);
    void restartSegment(const char* segment, float startX, const char* move);
};

}  // namespace spud
