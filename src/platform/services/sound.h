// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstddef>
#include <string>

#include "platform/core/component.h"

namespace spud {

// What a sound is, for the volumes a grown-up sets: the background music, a sound effect (the
// default), or a voice (the spoken cheers). Set by the sound's "kind" in the scene data.
enum class SoundKind { Music, Effect, Voice };
inline constexpr std::size_t kSoundKinds = 3;

// A sound object: its clip plays and stops on request. Playing state is kept here; the
// front end's audio sink makes it audible.
class Sound final : public Component {
  public:
    std::string_view className() const override { return "Sound"; }
    void configure(FieldReader& fields) override;
    void onCreated() override;
    void onStart() override;
    void languageChanged() override;

    void play();
    void stop();
    bool playing() const { return playing_; }
    // The clip played: the scene's, or its recording in the player's language.
    const std::string& asset() const { return asset_; }
    // The language of the recording played when it is not the scene's own clip, else empty.
    const std::string& voice() const { return voice_; }
    bool loop() const { return loop_; }
    float volume() const { return volume_; }
    SoundKind kind() const { return kind_; }
    // Identifies this sound to the audio sink across frames.
    const void* handle() const { return this; }

  private:
    std::string sceneAsset_;  // the clip the scene names
    std::string asset_;
    std::string voice_;
    bool loop_ = false;
    bool playOnStart_ = false;
    float volume_ = 1.0f;
    SoundKind kind_ = SoundKind::Effect;
    bool playing_ = false;
};

}  // namespace spud
