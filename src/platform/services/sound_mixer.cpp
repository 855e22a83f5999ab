// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/sound_mixer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"

namespace spud {

float SoundMixer::gainOf(const Sound& sound) const {
    return sound.volume() * level(sound.kind());
}

void SoundMixer::play(const Sound& sound) {
    if (level(sound.kind()) <= 0.0f) return;
    passed_.push_back({sound.kind(), sound.gameObject().name()});
    if (sink_) sink_->play(sound, gainOf(sound));
}

void SoundMixer::stop(const Sound& sound) {
    if (sink_) sink_->stop(sound);
}

void SoundMixer::setLevel(SoundKind kind, float level, const Scene& scene) {
    level = std::clamp(level, 0.0f, 1.0f);
    const float before = levels_[index(kind)];
    levels_[index(kind)] = level;
    if (before == level) return;
    for (const GameObject* object : scene.objects())
        for (const auto& component : object->components()) {
            const auto* sound = dynamic_cast<const Sound*>(component.get());
            if (!sound || sound->kind() != kind || !sound->playing()) continue;
            if (level <= 0.0f) {
                stop(*sound);
            } else if (before <= 0.0f) {
                // A one-off sound that was silenced has had its moment; a loop plays on.
                if (sound->loop()) play(*sound);
            } else if (sink_) {
                sink_->setGain(*sound, gainOf(*sound));
            }
        }
}

int SoundMixer::passedOf(SoundKind kind) const {
    return static_cast<int>(std::count_if(passed_.begin(), passed_.end(),
                                          [&](const Passed& p) { return p.kind == kind; }));
}

}  // namespace spud
