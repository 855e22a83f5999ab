// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/autoplay/autoplay.h"

#include <cmath>

#include "app/autoplay/child_view.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace spud {

namespace {

// A dropped-short object is let go between these fractions of the way to its target.
constexpr float kShortest = 0.3f;
constexpr float kLongest = 0.7f;
// Tries at finding a spot with nothing under it before tapping anyway.
constexpr int kEmptySpotTries = 20;

}  // namespace

// clock_ is built from random_, so random_ must stay declared before it in the class.
Autoplay::Autoplay(AutoplaySettings settings)
    : settings_(settings), random_(settings.seed), clock_(random_) {}

// Lifts the finger only if a tap or drag has it down, then forgets both, so the next action starts
// with a free finger and a new reaction time.
void Autoplay::abandonGestures(Engine& engine) {
    if (tapFramesLeft_ > 0 || drag_) engine.pointer().fingerUp();
    tapFramesLeft_ = 0;
    drag_.reset();
    clock_.reset();
}

void Autoplay::beforeFrame(Engine& engine) {
    if (engine.scene().index() != sceneIndex_) {
        // A new scene: whatever the finger was doing belonged to the old one.
        abandonGestures(engine);
        // Drop counts are keyed by the ids of the old scene's objects and would mean nothing here.
        dropped_.clear();
        looks_ = {};
        sceneIndex_ = engine.scene().index();
    }
    const ChildView view(engine);
    // Once sorting is set, the looks stay as they are until the scene changes.
    if (!looks_.sorting) looks_.look(view.draggables());
    if (tapFramesLeft_ > 0) {
        stats_.handSeconds += Engine::kFrameTime;
        if (--tapFramesLeft_ == 0) engine.pointer().fingerUp();
        return;
    }
    if (drag_) {
        const DragGesture::Outcome outcome = drag_->advance(view);
        if (outcome == DragGesture::Outcome::Going) return;
        stats_.handSeconds += drag_->seconds();
        if (outcome == DragGesture::Outcome::Taken) ++stats_.dragsTaken;
        // Deliberate slips are not counted, so they don't put the child off an object; only honest
        // drops make chooseIntent prefer another.
        if (outcome == DragGesture::Outcome::Dropped && !dragIsMistake_)
            ++dropped_[drag_->objectId()];
        drag_.reset();
        return;
    }
    // Taken before ready() is asked, so the difference further down is just the delay of this
    // action.
    const double before = clock_.totalWaited();
    // A trial choice without the random generator: it runs on every waiting frame, and drawing
    // here would make the later choices depend on how long the wait was. If nothing can be done
    // the clock starts afresh, so the reaction time counts from when something turns up.
    if (chooseIntent(view, settings_.finale, nullptr, nullptr, &looks_).kind ==
        Intent::Kind::Nothing) {
        clock_.reset();
        return;
    }
    if (!clock_.ready(engine.time())) return;
    stats_.reactionSeconds += clock_.totalWaited() - before;
    // The real choice, made on the screen as it is after the wait, with random picks and drop
    // counts.
    const Intent intent = chooseIntent(view, settings_.finale, &random_, &dropped_, &looks_);
    if (intent.kind == Intent::Kind::Nothing) return;
    // With a chance of 0 the test stops before drawing, so a faultless child uses no random number
    // here.
    if (settings_.mistakes > 0.0 && random_.range(0.0f, 1.0f) < settings_.mistakes)
        makeMistake(engine, intent);
    else
        act(engine, intent);
}

void Autoplay::act(Engine& engine, const Intent& intent) {
    const ChildView view(engine);
    const auto at = view.touchPoint(*intent.object);
    if (!at) return;
    if (intent.hinted) ++stats_.hinted;
    if (intent.kind == Intent::Kind::Tap) {
        ++stats_.taps;
        tapAt(engine, *at);
    } else {
        ++stats_.drags;
        startDrag(engine, *intent.object, std::nullopt);
    }
}

void Autoplay::tapAt(Engine& engine, Vec2 world) {
    engine.pointer().fingerDown(Vec2(engine.worldToScreen(Vec3(world, 0.0f))));
    // Counted in whole frames: at 60 frames a second 0.1 s is 6, and the sixth beforeFrame after
    // this one lifts the finger.
    tapFramesLeft_ = static_cast<int>(std::lround(kTapSeconds / Engine::kFrameTime));
}

void Autoplay::startDrag(Engine& engine, GameObject& object, std::optional<float> dropShort,
                         bool mistake) {
    const auto at = ChildView(engine).touchPoint(object);
    if (!at) return;
    drag_.emplace(object, *at, dropShort);
    dragIsMistake_ = mistake || dropShort.has_value();
    // The first step is taken in the frame the drag starts; beforeFrame takes the rest.
    drag_->advance(ChildView(engine));
}

void Autoplay::makeMistake(Engine& engine, const Intent& intent) {
    ++stats_.mistakes;
    const ChildView view(engine);
    auto kind = static_cast<Mistake>(random_.rangeInt(0, 3));
    if (kind == Mistake::DropShort && intent.kind != Intent::Kind::Drag)
        kind = Mistake::TapDisabled;
    switch (kind) {
        case Mistake::DropShort:
            // While sorting by look, half of these slips are picking up a good-looking one.
            if (intent.wrongPick && random_.rangeInt(0, 1) == 0)
                return startDrag(engine, *intent.wrongPick, std::nullopt, true);
            startDrag(engine, *intent.object, random_.range(kShortest, kLongest));
            return;
        case Mistake::TapDisabled: {
            const auto disabled = view.disabledButtons();
            if (!disabled.empty()) {
                const GameObject& b = *disabled[static_cast<std::size_t>(
                    random_.rangeInt(0, static_cast<int>(disabled.size()) - 1))];
                // Only where nothing enabled in front would take the tap instead (a dialog's
                // buttons over the disabled ones behind it).
                if (const auto spot = view.deadSpotOn(b)) return tapAt(engine, *spot);
            }
            [[fallthrough]];
        }
        case Mistake::TapEmpty: {
            const auto rect = view.worldView();
            if (!rect) return;
            for (int i = 0; i < kEmptySpotTries; ++i) {
                // One draw a statement: the order of a call's arguments is the compiler's
                // choice. Height first, as the game has always drawn them.
                const float y = random_.range(rect->bottom, rect->top);
                const float x = random_.range(rect->left, rect->right);
                const Vec2 spot(x, y);
                if (view.isEmptySpace(spot)) return tapAt(engine, spot);
            }
            return;
        }
        case Mistake::BackKey:
            engine.pointer().backKeyReleased();
            return;
    }
}

}  // namespace spud
