#include "platform/services/sound.h"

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

void Sound::onStart() {
    if (playOnStart_) play();
}

void Sound::play() {
    playing_ = true;
    engine().trace().emit("sound", [&](TraceEvent& e) {
        e["name"] = gameObject().name();
        e["action"] = "play";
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
