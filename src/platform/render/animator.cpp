// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

namespace spud {

namespace {
// Sprite animations are drawn pictures; beyond this a clip would only skip frames.
constexpr float kMostFramesPerSecond = 240.0f;
}  // namespace

void Animator::configure(FieldReader& fields) {
    if (!fields.has("clips")) fields.fail("clips", "an animator needs at least one clip");
    FieldReader clips = fields.section("clips");
    for (const auto& name : fields.keysOf("clips")) {
        FieldReader clipFields = clips.section(name);
        Clip clip;
        std::vector<std::string> frames;
        clipFields.read("frames", frames);
        if (frames.empty()) clipFields.fail("frames", "a clip needs at least one frame");
        for (const auto& frame : frames) clipFields.checkAsset("frames", frame);
        clip.frames = frames;
        clipFields.readInRange("fps", clip.fps, 0.0f, kMostFramesPerSecond);
        clipFields.read("loop", clip.loop);
        if (clip.fps <= 0.0f) clipFields.fail("fps", "frames per second must be positive");
        clipFields.finish();
        clips_[name] = std::move(clip);
    }
    clips.finish();
    fields.read("default", current_);
    // The map is sorted by name, so the fallback is the first clip in that order, not the first
    // one written.
    if (current_.empty()) current_ = clips_.begin()->first;
    if (!clips_.count(current_)) fields.fail("default", "no clip named \"" + current_ + "\"");
    fields.read("playOnStart", playOnStart_);
}

void Animator::onStart() {
    if (playOnStart_) play();
}

void Animator::play(const std::string& clip) {
    const std::string wanted = !clip.empty() && clips_.count(clip) ? clip : current_;
    // A looping clip already running goes on from the frame it shows: a belt asked to run
    // while it runs keeps its tread moving instead of jumping back to the first frame.
    if (playing_ && wanted == current_ && clips_.at(current_).loop) return;
    current_ = wanted;
    playing_ = true;
    time_ = 0.0;
    frame_ = 0;
    showFrame();
}

void Animator::stop() {
    playing_ = false;
}

void Animator::update() {
    if (!playing_) return;
    const Clip& clip = clips_.at(current_);
    time_ += engine().deltaTime();
    // The small addition stops rounding just below a boundary from holding the previous frame: at
    // 8 fps, 0.25 s gives frame 2.
    int frame = static_cast<int>(std::floor(time_ * clip.fps + 1e-6));
    const int count = static_cast<int>(clip.frames.size());
    if (frame >= count) {
        if (clip.loop) {
            // With 5 frames, index 7 wraps to 2.
            frame %= count;
        } else {
            frame = count - 1;
            playing_ = false;
        }
    }
    // The sprite is touched only when the index changes.
    if (frame != frame_) {
        frame_ = frame;
        showFrame();
    }
}

double Animator::restsUntil(double now) const {
    return playing_ ? now : Component::restsUntil(now);
}

void Animator::showFrame() {
    if (auto* sprite = spriteOf(gameObject()))
        sprite->setFrameAsset(clips_.at(current_).frames.at(frame_));
}

}  // namespace spud
