// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/printable.h"
#include "platform/services/sound.h"

namespace spud::sdl {

namespace {
constexpr int kSampleRate = 48000;
constexpr int kChunkFrames = 1024;
constexpr int kStartChannels = 32;

// Holds stderr shut while audio devices are probed: ALSA writes several lines of its own for
// every device it cannot open, and the game reports the outcome in one line itself.
class QuietStderr {
  public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

bool openMixerDevice() {
    const QuietStderr quiet;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkFrames) == 0;
}

std::string mixerVersion() {
    const SDL_version* linked = Mix_Linked_Version();
    return "SDL_mixer " + std::to_string(linked->major) + "." + std::to_string(linked->minor) +
           "." + std::to_string(linked->patch);
}
}  // namespace

MixerStart MixerStart::real() {
    return {openMixerDevice, Mix_Init,
            [](const char* name) { return Mix_HasChunkDecoder(name) != 0; }};
}

Audio::Audio(const std::filesystem::path& assetsDir, bool mute, std::uintmax_t streamAbove,
             const MixerStart& start)
    : assetsDir_(assetsDir), streamAbove_(streamAbove) {
    if (mute) return;
    bool opened = start.openDevice();
    if (!opened) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened = start.openDevice();
    }
    if (!opened) {
        std::cerr << "spudline: no audio device could be opened (" << SDL_GetError()
                  << "); playing without sound\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const auto oggStarted = [&] {
        return (start.startDecoders(MIX_INIT_OGG) & MIX_INIT_OGG) != 0 && start.hasDecoder("OGG");
    };
    decodesOgg_ = oggStarted();
    if (!decodesOgg_) {
        Mix_Quit();
        decodesOgg_ = oggStarted();
    }
    if (!decodesOgg_)
        std::cerr << "spudline: the Ogg Vorbis decoder of " << mixerVersion() << " did not start ("
                  << SDL_GetError() << "); the game plays on without its .ogg sounds\n";
    Mix_AllocateChannels(kStartChannels);
    ownerOf_.assign(kStartChannels, nullptr);
    open_ = true;
}

Audio::~Audio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::clip(const std::string& asset) {
    if (auto it = clips_.find(asset); it != clips_.end()) return it->second.get();
    if (failed_.count(asset)) return nullptr;
    failed_.insert(asset);  // until it is decoded
    const std::string file = (assetsDir_ / asset).string();
    const std::string shown = quotedName("assets/" + asset);
    // Opened here rather than by SDL_mixer, which says only "NULL src" when it cannot be.
    errno = 0;
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) {
        const int error = errno;
        std::cerr << "spudline: cannot play " << shown << ": the file cannot be read ("
                  << (error ? std::strerror(error) : SDL_GetError()) << ")\n";
        return nullptr;
    }
    ChunkHandle chunk(Mix_LoadWAV_RW(source, 1));
    if (!chunk)  // once more: a decoder that failed once may not fail again
        if (SDL_RWops* again = SDL_RWFromFile(file.c_str(), "rb"))
            chunk.reset(Mix_LoadWAV_RW(again, 1));
    if (!chunk) {
        // Without the decoder, the one line said at the start covers every .ogg file.
        if (decodesOgg_ || !asset.ends_with(".ogg"))
            std::cerr << "spudline: cannot play " << shown << ": " << Mix_GetError() << '\n';
        return nullptr;
    }
    failed_.erase(asset);
    return clips_.emplace(asset, std::move(chunk)).first->second.get();
}

void Audio::halt(const void* handle) {
    if (handle == streamOwner_) {
        Mix_HaltMusic();
        streamOwner_ = nullptr;
        return;
    }
    auto it = channelOf_.find(handle);
    if (it == channelOf_.end()) return;
    // The channel may have finished and been given to another sound since.
    if (ownerOf_[it->second.channel] == handle) {
        Mix_HaltChannel(it->second.channel);
        ownerOf_[it->second.channel] = nullptr;
    }
    channelOf_.erase(it);
}

bool Audio::streamed(const Sound& sound) const {
    if (!sound.loop()) return false;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(assetsDir_ / sound.asset(), error);
    return !error && bytes > streamAbove_;
}

void Audio::prepare(Engine& engine) {
    const int index = engine.scene().index();
    if (!open_ || index == preparedScene_) return;
    preparedScene_ = index;
    std::set<std::string> wanted;
    for (const GameObject* object : engine.scene().objects())
        for (const auto& component : object->components())
            if (const auto* sound = dynamic_cast<const Sound*>(component.get()))
                if (!sound->asset().empty() && !streamed(*sound)) wanted.insert(sound->asset());
    // Clips of the scenes before go, unless this one uses them too: a whole game's sounds
    // decoded would be kept for good otherwise. The sounds of objects gone with their scene
    // were silenced by `forgetMissing`; one kept across scenes is among this scene's objects.
    std::erase_if(clips_, [&](const auto& entry) { return !wanted.count(entry.first); });
    for (const std::string& asset : wanted) clip(asset);
}

namespace {
int mixVolume(float gain) {
    return static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

bool Audio::stream(const Sound& sound, float gain) {
    if (streamOwner_ || failed_.count(sound.asset()) || !streamed(sound)) return false;
    const std::filesystem::path path = assetsDir_ / sound.asset();
    if (!music_ || musicAsset_ != sound.asset()) {
        music_.reset(Mix_LoadMUS(path.string().c_str()));
        musicAsset_ = music_ ? sound.asset() : std::string();
        if (!music_) return false;  // played as a clip, which reports what is wrong
    }
    Mix_VolumeMusic(mixVolume(gain));
    if (Mix_PlayMusic(music_.get(), -1) != 0) return false;
    streamOwner_ = sound.handle();
    streamObjectId_ = sound.gameObject().id();
    return true;
}

void Audio::play(const Sound& sound, float gain) {
    if (!open_) return;
    halt(sound.handle());  // playing again starts the clip over
    if (stream(sound, gain)) return;
    Mix_Chunk* chunk = clip(sound.asset());
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, sound.loop() ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: add more rather than drop the sound.
        const int count = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(count * 2);
        ownerOf_.resize(static_cast<std::size_t>(count) * 2, nullptr);
        channel = Mix_PlayChannel(-1, chunk, sound.loop() ? -1 : 0);
        if (channel < 0) return;
    }
    Mix_Volume(channel, mixVolume(gain));
    if (const void* previous = ownerOf_[channel]) channelOf_.erase(previous);
    ownerOf_[channel] = sound.handle();
    channelOf_[sound.handle()] = {channel, sound.gameObject().id()};
}

void Audio::stop(const Sound& sound) {
    if (open_) halt(sound.handle());
}

void Audio::setPaused(bool paused) {
    if (!open_ || paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void Audio::setGain(const Sound& sound, float gain) {
    if (!open_) return;
    if (sound.handle() == streamOwner_) {
        Mix_VolumeMusic(mixVolume(gain));
        return;
    }
    const auto it = channelOf_.find(sound.handle());
    if (it != channelOf_.end() && ownerOf_[it->second.channel] == sound.handle())
        Mix_Volume(it->second.channel, mixVolume(gain));
}

void Audio::forgetMissing(Engine& engine) {
    if (channelOf_.empty() && !streamOwner_) return;
    std::unordered_map<const void*, std::uint64_t> live;
    for (const GameObject* object : engine.scene().objects())
        for (const auto& component : object->components())
            if (const auto* sound = dynamic_cast<const Sound*>(component.get()))
                live.emplace(sound->handle(), object->id());
    std::vector<const void*> gone;
    for (const auto& [handle, playing] : channelOf_) {
        const auto it = live.find(handle);
        if (it == live.end() || it->second != playing.objectId) gone.push_back(handle);
    }
    if (streamOwner_) {
        const auto it = live.find(streamOwner_);
        if (it == live.end() || it->second != streamObjectId_) gone.push_back(streamOwner_);
    }
    for (const void* handle : gone) halt(handle);
}

bool Audio::streaming(const Sound& sound) const {
    return open_ && streamOwner_ == sound.handle();
}

int Audio::playingCount() const {
    return open_ ? Mix_Playing(-1) + (streamOwner_ && Mix_PlayingMusic() ? 1 : 0) : 0;
}

}  // namespace spud::sdl
