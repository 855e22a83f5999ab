#include "platform/sdl/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
