// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/services/sound.h"
#include "support/harness.h"
#include "support/test_controller.h"

namespace spud {
namespace {

using testing::Harness;

// The fixture's "beep" plays on start in scene 2; scene 1 has no sound.
TEST(Audio, EachSoundObjectHasOneChannelThatStopAndUnloadingSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::Audio audio(testing::fixtureDir() / "assets", false);
    ASSERT_TRUE(audio.open());
    Harness h(testing::fixtureDir(), 1, testing::TestController::registerIn);
    h.engine().setAudioSink(&audio);
    ASSERT_TRUE(h.load(2));
    h.runFrames(1);
    EXPECT_EQ(audio.playingCount(), 1);

    Sound* beep = h.scene().find("beep")->get<Sound>();
    beep->play();
    beep->play();
    EXPECT_EQ(audio.playingCount(), 1) << "playing again restarts the one channel";
    h.scene().stopSound("beep");
    EXPECT_EQ(audio.playingCount(), 0);

    beep->play();
    h.engine().requestScene(1);
    h.runFrames(1);
    audio.forgetMissing(h.engine());
    EXPECT_EQ(audio.playingCount(), 0) << "a sound whose object went with its scene stops";
}

// Runs `body` twice on the dummy audio device: with long looping sounds played as clips, and
// with every looping sound streamed (a threshold of 0 bytes).
void asClipAndStreamed(const std::function<void(sdl::Audio&, Harness&, bool streamed)>& body) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "clip");
        sdl::Audio audio(testing::fixtureDir() / "assets", false,
                         streamed ? 0 : sdl::Audio::kStreamAboveBytes);
        ASSERT_TRUE(audio.open());
        Harness h(testing::fixtureDir(), 1, testing::TestController::registerIn);
        h.engine().setAudioSink(&audio);
        body(audio, h, streamed);
    }
}

// The clips of a scene's sounds are decoded when it first shows, not when each first plays
// (a file decoded mid-frame stalls that frame); streamed ones are not decoded at all.
TEST(Audio, AScenesClipsAreDecodedWhenItShows) {
    asClipAndStreamed([](sdl::Audio& audio, Harness& h, bool streamed) {
        ASSERT_TRUE(h.load(1));  // no sound
        audio.prepare(h.engine());
        EXPECT_EQ(audio.decodedCount(), 0u);
        ASSERT_TRUE(h.load(21));  // its music loops
        EXPECT_EQ(audio.decodedCount(), 0u) << "nothing played yet";
        audio.prepare(h.engine());
        EXPECT_EQ(audio.decodedCount(), streamed ? 0u : 1u);
    });
}

// Clips stay decoded only while a scene that uses them shows: a whole game's sounds would pile
// up otherwise. The sound of an object kept across scenes keeps its clip and plays on.
TEST(Audio, AnotherScenesClipsGoUnlessItsObjectLivesOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::Audio audio(testing::fixtureDir() / "assets", false);
    ASSERT_TRUE(audio.open());
    Harness h(testing::fixtureDir(), 1, testing::TestController::registerIn);
    h.engine().setAudioSink(&audio);
    const auto show = [&](int scene) {
        ASSERT_TRUE(h.load(scene));
        h.runFrames(1);
        audio.forgetMissing(h.engine());
        audio.prepare(h.engine());
    };

    show(2);  // its beep plays on start
    EXPECT_EQ(audio.decodedCount(), 1u);
    show(1);  // no sound
    EXPECT_EQ(audio.decodedCount(), 0u) << "silenced with its scene, the beep's clip goes";
    show(2);
    EXPECT_EQ(audio.decodedCount(), 1u) << "a scene showing again decodes its clips again";

    show(21);  // its looping music's object lives on
    show(1);
    EXPECT_EQ(audio.decodedCount(), 1u);
    EXPECT_EQ(audio.playingCount(), 1) << "the music plays on";
}

// A long looping sound (here: any, with a threshold of 0 bytes) streams from its file; it starts,
// restarts, stops and goes with its scene exactly as the same sound played as a clip does.
TEST(Audio, AStreamedLoopBehavesLikeAClip) {
    asClipAndStreamed([](sdl::Audio& audio, Harness& h, bool streamed) {
        ASSERT_TRUE(h.load(21));
        h.runFrames(1);
        Sound* music = h.scene().find("music")->get<Sound>();
        EXPECT_EQ(audio.streaming(*music), streamed);
        EXPECT_EQ(audio.playingCount(), 1);
        music->play();
        EXPECT_EQ(audio.playingCount(), 1) << "playing again restarts it";
        h.scene().stopSound("music");
        EXPECT_EQ(audio.playingCount(), 0);
        EXPECT_FALSE(audio.streaming(*music));

        music->play();
        h.engine().requestScene(2);  // its "beep" plays on start, as a clip (not looping)
        h.runFrames(1);
        audio.forgetMissing(h.engine());
        Sound* beep = h.scene().find("beep")->get<Sound>();
        EXPECT_FALSE(audio.streaming(*beep));
        EXPECT_EQ(audio.playingCount(), 1) << "the music went with its scene; the beep plays";
    });
}

// Each step of starting sound that fails once is tried once more; a decoder that stays away is
// said in one line naming the format and the library, and the game plays on with the sound it
// can play.
TEST(Audio, AStartThatFailsIsTriedAgainAndADecoderThatStaysAwayIsSaidOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto assets = testing::fixtureDir() / "assets";
    {
        int opens = 0, starts = 0;
        sdl::MixerStart start = sdl::MixerStart::real();
        start.openDevice = [&] { return ++opens > 1 && sdl::MixerStart::real().openDevice(); };
        start.startDecoders = [&](int flags) { return ++starts > 1 ? Mix_Init(flags) : 0; };
        ::testing::internal::CaptureStderr();
        sdl::Audio audio(assets, false, sdl::Audio::kStreamAboveBytes, start);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(audio.open());
        EXPECT_TRUE(audio.decodesOgg());
        EXPECT_EQ(opens, 2);
        EXPECT_EQ(starts, 2);
    }
    sdl::MixerStart start = sdl::MixerStart::real();
    start.startDecoders = [](int) { return 0; };
    ::testing::internal::CaptureStderr();
    sdl::Audio audio(assets, false, sdl::Audio::kStreamAboveBytes, start);
    Harness h(testing::fixtureDir(), 1, testing::TestController::registerIn);
    h.engine().setAudioSink(&audio);
    ASSERT_TRUE(h.load(2));  // its "beep" (an .ogg file) plays on start
    h.runFrames(2);
    audio.prepare(h.engine());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(audio.open()) << "the device is open; only a decoder is missing";
    EXPECT_FALSE(audio.decodesOgg());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(said.starts_with("spudline: the Ogg Vorbis decoder of SDL_mixer 2.")) << said;
    EXPECT_NE(said.find("the game plays on without its .ogg sounds"), std::string::npos) << said;
    EXPECT_EQ(h.eventsOf("sound").size(), 1u) << "the game played on";
}

// A sound file that cannot be read (gone since the scene was checked) is named with "cannot be
// read" and why, not with SDL_mixer's "NULL src".
TEST(Audio, ASoundFileThatCannotBeReadIsNamed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / "spud-audio-unreadable";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(testing::fixtureDir(), dir, std::filesystem::copy_options::recursive);
    sdl::Audio audio(dir / "assets", false);
    ASSERT_TRUE(audio.open());
    Harness h(dir, 1, testing::TestController::registerIn);
    h.engine().setAudioSink(&audio);
    ASSERT_TRUE(h.load(2));
    std::filesystem::remove(dir / "assets" / "sound" / "beep.ogg");
    ::testing::internal::CaptureStderr();
    h.runFrames(1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "spudline: cannot play \"assets/sound/beep.ogg\": the file cannot be read (No such "
              "file or directory)\n");
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST(Audio, MutedPlaysNothingAndTheGameRunsOn) {
    sdl::Audio audio(testing::fixtureDir() / "assets", true);
    EXPECT_FALSE(audio.open());
    Harness h;
    h.engine().setAudioSink(&audio);
    ASSERT_TRUE(h.load(2));
    h.runFrames(2);
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(h.eventsOf("sound").size(), 1u);
}

}  // namespace
}  // namespace spud
