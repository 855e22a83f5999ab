// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>

#include "platform/core/component.h"

namespace spud {

// A sound object: its clip plays and stops on request. Playing state is kept here; the
// front end's audio sink makes it audible.
class Sound final : public Component {
  public:
    std::string_view className() const override { return "Sound"; }
    void configure(FieldReader& fields) override;
    void onStart() override;

    void play();
    void stop();
    bool playing() const { return playing_; }
    const std::string& asset() const { return asset_; }
    bool loop() const { return loop_; }
    float volume() const { return volume_; }
    // Identifies this sound to the audio sink across frames.
    const void* handle() const { return this; }

  private:
    std::string asset_;
    bool loop_ = false;
    bool playOnStart_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace spud
