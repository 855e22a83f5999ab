// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kit/bg_sound_controller.h"

#include <gtest/gtest.h>

#include "kit/kit_fixture.h"

namespace spud {
namespace {

using testing::Harness;
using testing::object;

constexpr int kMusicScene = 21;
constexpr int kLaterScene = 22;

// Walks the whole object list, because find() returns a single object and could not reveal a
// second copy.
std::size_t countNamed(Harness& h, const std::string& name) {
    std::size_t n = 0;
    for (const GameObject* o : h.scene().objects())
        if (o->name() == name) ++n;
    return n;
}

std::size_t musicPlays(Harness& h) {
    std::size_t n = 0;
    for (const auto& e : h.eventsOf("sound"))
        if (e["name"] == "music" && e["action"] == "play") ++n;
    return n;
}

TEST(BgSoundController, TheFirstCopySurvivesLoadsAndLaterCopiesVanish) {
    Harness h;
    ASSERT_TRUE(h.load(kMusicScene));
    h.runFrames(2);
    GameObject& music = object(h, "music");
    const std::uint64_t id = music.id();
    ASSERT_EQ(BgSoundController::Instance(), music.get<BgSoundController>());
    EXPECT_EQ(musicPlays(h), 1u);

    // A later scene with its own copy, then the first scene loaded again.
    for (const int next : {kLaterScene, kMusicScene, kLaterScene}) {
        SCOPED_TRACE(::testing::Message() << "scene " << next);
        // The request is carried out during the next frame, so the index is checked after one
        // frame and the number of copies after a second.
        h.engine().requestScene(next);
        h.runFrames(1);
        ASSERT_EQ(h.scene().index(), next);
        h.runFrames(1);
        EXPECT_EQ(countNamed(h, "music"), 1u);
        EXPECT_EQ(object(h, "music").id(), id);
        EXPECT_NE(h.scene().find("note"), nullptr) << "what the kept object carries stays with it";
        EXPECT_EQ(BgSoundController::Instance(), object(h, "music").get<BgSoundController>());
    }
    // An ordinary object is there after the last load, so the single "music" is not the result of
    // a scene that came up empty.
    EXPECT_NE(h.scene().find("stage"), nullptr);
    EXPECT_EQ(musicPlays(h), 1u) << "the copies never start, the first goes on undisturbed";
    EXPECT_TRUE(h.eventsOf("error").empty());
}

TEST(BgSoundController, ACopyLoadedDirectlyIsGoneBeforeItsFirstFrame) {
    Harness h;
    ASSERT_TRUE(h.load(kMusicScene));
    const std::uint64_t id = object(h, "music").id();
    ASSERT_TRUE(h.load(kLaterScene));
    EXPECT_EQ(h.scene().find("music")->id(), id) << "lookups find the survivor at once";
    h.runFrames(1);
    EXPECT_EQ(countNamed(h, "music"), 1u);
    EXPECT_EQ(musicPlays(h), 1u);
}

TEST(BgSoundController, NoSurvivorIsLeftBehindOnceItsObjectIsGone) {
    {
        Harness h;
        ASSERT_TRUE(h.load(kMusicScene));
        // Already set by the load alone, before a frame has run.
        ASSERT_NE(BgSoundController::Instance(), nullptr);
    }
    // The inner scope has destroyed the first Harness and its scene, which must clear the static
    // pointer.
    EXPECT_EQ(BgSoundController::Instance(), nullptr);
    // A fresh run starts over: its first copy is kept again.
    Harness h;
    ASSERT_TRUE(h.load(kLaterScene));
    h.runFrames(1);
    ASSERT_NE(h.scene().find("music"), nullptr);
    EXPECT_EQ(BgSoundController::Instance(), h.scene().find("music")->get<BgSoundController>());
}

}  // namespace
}  // namespace spud
