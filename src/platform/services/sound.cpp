// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/services/sound.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/data/fields.h"

namespace spud {

void Sound::configure(FieldReader& fields) {
    fields.readAsset("asset", asset_);
    if (asset_.empty()) fields.fail("asset", "a sound needs its clip file");
    fields.read("loop", loop_);
    fields.read("volume", volume_);
    fields.read("playOnStart", playOnStart_);
    std::string kind = "effect";
    fields.read("kind", kind);
    if (kind == "music")
        kind_ = SoundKind::Music;
    else if (kind == "voice")
        kind_ = SoundKind::Voice;
    else if (kind != "effect")
        fields.fail("kind", "a sound is \"music\", \"effect\" or \"voice\"");
    if (volume_ < 0.0f || volume_ > 1.0f) fields.fail("volume", "volume goes from 0 to 1");
}

void Sound::onCreated() {
    sceneAsset_ = asset_;
    languageChanged();
}

void Sound::languageChanged() {
    // A clip with words may be recorded in the player's language, in sound/<language>/ under the
    // same name; a clip without its own recording there plays as it is.
    asset_ = sceneAsset_;
    voice_.clear();
    const std::string& language = engine().translator().language();
    const std::filesystem::path clip(sceneAsset_);
    if (language == "en" || clip.parent_path() != "sound") return;
    const std::string spoken = "sound/" + language + "/" + clip.filename().string();
    std::error_code error;
    if (std::filesystem::is_regular_file(engine().config().dataDir / "assets" / spoken, error)) {
        asset_ = spoken;
        voice_ = language;
    }
}

void Sound::onStart() {
    if (playOnStart_) play();
}

void Sound::play() {
    playing_ = true;
    engine().trace().emit("sound", [&](TraceEvent& e) {
        e["name"] = gameObject().name();
        e["action"] = "play";
        if (!voice_.empty()) e["voice"] = voice_;
    });
    engine().mixer().play(*this);
}

void Sound::stop() {
    playing_ = false;
    engine().trace().emit("sound", [&](TraceEvent& e) {
        e["name"] = gameObject().name();
        e["action"] = "stop";
    });
    engine().mixer().stop(*this);
}

}  // namespace spud
