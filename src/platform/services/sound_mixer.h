// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/services/sound.h"

namespace spud {

class AudioSink;
class Scene;

// Stands between the game's sound objects and the front end's mixer: each kind of sound has
// its own level (0 silent, 1 as loud as the scene sets it), and a sound of a silent kind never
// reaches the mixer. The game's steps and trace do not depend on the levels; only what is heard
// does. Keeps its own record of what it passed on, which the tests read.
class SoundMixer {
  public:
    void setSink(AudioSink* sink) { sink_ = sink; }
    AudioSink* sink() const { return sink_; }

    void play(const Sound& sound);
    void stop(const Sound& sound);
    // Sets a kind's level; the sounds of that kind now playing in `scene` follow at once (a
    // looping one silenced by level 0 starts again when its kind is turned back up).
    void setLevel(SoundKind kind, float level, const Scene& scene);
    float level(SoundKind kind) const { return levels_[index(kind)]; }

    // What reached the mixer: each sound passed on to it, by kind, in order.
    struct Passed {
        SoundKind kind;
        std::string name;
    };
    const std::vector<Passed>& passed() const { return passed_; }
    int passedOf(SoundKind kind) const;

  private:
    static std::size_t index(SoundKind kind) { return static_cast<std::size_t>(kind); }
    float gainOf(const Sound& sound) const;

    AudioSink* sink_ = nullptr;
    std::array<float, kSoundKinds> levels_{1.0f, 1.0f, 1.0f};
    std::vector<Passed> passed_;
};

}  // namespace spud
