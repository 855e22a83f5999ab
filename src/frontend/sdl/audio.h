// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/sdl/sdl_handles.h"
#include "platform/services/services.h"

namespace spud {
class Engine;
}

namespace spud::sdl {

// The SDL_mixer calls that start sound. Tests replace one to see a failure handled.
struct MixerStart {
    std::function<bool()> openDevice;                  // the audio subsystem, then Mix_OpenAudio
    std::function<int(int flags)> startDecoders;       // Mix_Init: the flags that started
    std::function<bool(const char* name)> hasDecoder;  // Mix_HasChunkDecoder
    static MixerStart real();
};

// Makes the engine's sound objects audible through SDL_mixer: each playing sound has its own
// channel, looping as its scene file says. A long looping sound (background music, a file
// larger than `streamAbove` bytes) is streamed from its file instead of decoded whole, one at a
// time; others are decoded and kept while their scene shows. Without an audio device (or muted) it
// stays silent and the game runs on unchanged.
class Audio final : public AudioSink {
  public:
    static constexpr std::uintmax_t kStreamAboveBytes = 128 * 1024;
    // Each start step that fails is tried once more; a device that still does not open leaves
    // the game silent, a decoder that still does not start is said in one line and the rest
    // plays on.
    Audio(const std::filesystem::path& assetsDir, bool mute,
          std::uintmax_t streamAbove = kStreamAboveBytes,
          const MixerStart& start = MixerStart::real());
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool open() const { return open_; }
    // Whether SDL_mixer's Ogg Vorbis decoder started (the game's sounds are .ogg files).
    bool decodesOgg() const { return decodesOgg_; }
    void play(const Sound& sound, float gain) override;
    void stop(const Sound& sound) override;
    // Holds every channel and the streamed sound where they are, or lets them go on.
    void setPaused(bool paused) override;
    bool paused() const { return paused_; }
    void setGain(const Sound& sound, float gain) override;
    // Stops the channels of sounds whose objects are gone (after a frame, e.g. a scene load).
    void forgetMissing(Engine& engine);
    // When another scene shows, decodes the clips of all its sounds (not the streamed ones), so
    // a sound first played later does not decode its file in the middle of a frame, and drops
    // the clips it does not use. Call after `forgetMissing`, so the sounds of the scene before
    // are silent by then.
    void prepare(Engine& engine);
    // Sounds playing now, the streamed one included.
    int playingCount() const;
    // Clips decoded and kept.
    std::size_t decodedCount() const { return clips_.size(); }
    // Whether the sound plays streamed from its file.
    bool streaming(const Sound& sound) const;

  private:
    Mix_Chunk* clip(const std::string& asset);
    void halt(const void* handle);
    // Plays a long looping sound streamed; false when it is to be played as a clip instead.
    bool stream(const Sound& sound, float gain);

    std::filesystem::path assetsDir_;
    bool open_ = false;
    bool paused_ = false;
    bool decodesOgg_ = false;
    std::map<std::string, ChunkHandle> clips_;
    std::set<std::string> failed_;
    struct Playing {
        int channel;
        // The sound's object: a new sound made where a destroyed one was has another id.
        std::uint64_t objectId;
    };
    std::unordered_map<const void*, Playing> channelOf_;
    std::vector<const void*> ownerOf_;  // by channel
    std::uintmax_t streamAbove_;
    int preparedScene_ = -1;  // the scene whose clips are decoded
    // Whether `sound` is long and looping enough to be streamed rather than decoded.
    bool streamed(const Sound& sound) const;
    MusicHandle music_;  // the streamed sound's file, kept open
    std::string musicAsset_;
    const void* streamOwner_ = nullptr;  // the sound playing it
    std::uint64_t streamObjectId_ = 0;
};

}  // namespace spud::sdl
