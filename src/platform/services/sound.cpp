// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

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
    if (auto* sink = engine().audioSink()) sink->play(*this);
}

void Sound::stop() {
    playing_ = false;
    engine().trace().emit("sound", [&](TraceEvent& e) {
        e["name"] = gameObject().name();
        e["action"] = "stop";
    });
    if (auto* sink = engine().audioSink()) sink->stop(*this);
}

}  // namespace spud
