// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace spud {

// Plays frame clips on the object's sprite: its current clip (at first the default one)
// plays, and stop() freezes it on the frame it shows. play() starts a clip from its first
// frame, except a looping clip that is already playing, which goes on as it is.
class Animator final : public Component {
  public:
    struct Clip {
        std::vector<std::string> frames;
        float fps = 8.0f;
        bool loop = true;
    };

    std::string_view className() const override { return "Animator"; }
    DrawRole drawRole() const override { return DrawRole::Animator; }
    void configure(FieldReader& fields) override;
    void onStart() override;
    void update() override;
    double restsUntil(double now) const override;

    void play(const std::string& clip = {});
    void stop();
    bool playing() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    int frameIndex() const { return frame_; }
    const std::map<std::string, Clip>& clips() const { return clips_; }

  private:
    void showFrame();
    std::map<std::string, Clip> clips_;
    std::string current_;
    bool playOnStart_ = true;
    bool playing_ = false;
    double time_ = 0.0;
    int frame_ = 0;
};

}  // namespace spud
