// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The parent's way out of a stage: the quiet home button every stage gets at run time. A tap or
// a short hold does nothing; a two-second hold goes to the main menu, and the next play starts
// as a first play does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/frame_play.h"
#include "frame/game_manager.h"
#include "kit/drag_handle.h"
#include "platform/collision/collider.h"
#include "platform/input/button.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::currentScene;
using testing::Harness;

// The production stages the game has so far (scenes 2 to 9); later ones join as they land.
std::vector<int> stagesThatExist() {
    std::vector<int> stages;
    for (int scene : testing::playChain())
        if (scene >= 2 && scene <= 9) stages.push_back(scene);
    return stages;
}

std::vector<std::string> holdStates(const Harness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.eventsOf("hold"))
        if (e["object"] == "parentHome") out.push_back(e["state"].get<std::string>());
    return out;
}

// Log lines written while the scene was loaded, from the n-th time it loaded (0 = first).
std::vector<std::string> logLinesOfVisit(const Harness& h, int scene, int visit) {
    std::vector<std::string> out;
    int loads = -1;
    bool inside = false;
    for (const auto& e : h.events()) {
        if (e["ev"] == "scene_load") {
            if (e["index"] == scene) ++loads;
            inside = e["index"] == scene && loads == visit;
        } else if (inside && e["ev"] == "log") {
            out.push_back(e["text"].get<std::string>());
        }
    }
    return out;
}

TEST(ParentHome, EveryStageHasItInALeftCornerAndOnlyATwoSecondHoldLeaves) {
    ASSERT_FALSE(stagesThatExist().empty());
    for (int stage : stagesThatExist()) {
        SCOPED_TRACE("scene " + std::to_string(stage));
        Harness h{testing::gameDataDir()};
        ASSERT_TRUE(h.load(stage));
        h.runSeconds(1.0);
        GameObject* home = h.scene().find("parentHome");
        ASSERT_NE(home, nullptr);
        // In a left-hand corner: the top one, or the bottom one where a belt runs along the top.
        const Vec3 onScreen = h.engine().worldToScreen(home->position());
        const float height = static_cast<float>(h.engine().viewport().height);
        EXPECT_LT(onScreen.x, h.engine().viewport().width * 0.1f);
        EXPECT_TRUE(onScreen.y < height * 0.15f || onScreen.y > height * 0.85f) << onScreen.y;

        testing::tap(h, "parentHome");
        testing::hold(h, "parentHome", 1.5);
        EXPECT_EQ(currentScene(h), stage) << "a tap or a short hold never leaves the stage";
        EXPECT_EQ(holdStates(h), (std::vector<std::string>{"start", "cancel", "start", "cancel"}));

        testing::hold(h, "parentHome", 2.05);
        EXPECT_EQ(currentScene(h), 0);
        EXPECT_EQ(holdStates(h).back(), "done");
        EXPECT_EQ(h.engine().errorCount(), 0u);
    }
}

TEST(ParentHome, NothingTheChildPlaysWithEverComesOverIt) {
    for (int stage : stagesThatExist()) {
        SCOPED_TRACE("scene " + std::to_string(stage));
        Harness h{testing::gameDataDir()};
        ASSERT_TRUE(h.load(stage));
        Autoplay child(AutoplaySettings{1, 0.0, FinaleChoice::Replay});
        std::string crossed;
        auto check = [&] {
            const GameObject* home = h.scene().find("parentHome");
            const BoxCollider* homeBox = home ? home->get<BoxCollider>() : nullptr;
            if (!homeBox || h.engine().frame() < 2) return;
            // Anything the finger works with: drag handles and buttons, live where they are.
            for (const GameObject* o : h.scene().objects()) {
                if (o == home || !o->activeInHierarchy()) continue;
                const BoxCollider* box = o->get<BoxCollider>();
                if (!box || !box->isLive()) continue;
                if (!o->get<DragHandle>() && !o->get<Button>()) continue;
                if (box->worldBox().overlaps(homeBox->worldBox())) crossed = o->name();
            }
        };
        const bool left = testing::driveUntil(
            h.engine(), child,
            [&] {
                check();
                return !crossed.empty() || h.engine().scene().index() != stage;
            },
            300.0);
        EXPECT_TRUE(crossed.empty()) << "\"" << crossed << "\" passes over the home button";
        EXPECT_TRUE(left);
    }
}

TEST(ParentHome, LeavingStageOneHalfDoneTheNextPlayStartsLikeTheFirst) {
    // A first play of stage 1 from fresh counters, for comparison.
    GameManager::Instance().startAfresh();
    Harness first{testing::gameDataDir()};
    ASSERT_TRUE(first.load(2));
    Autoplay firstChild(AutoplaySettings{3, 0.0, FinaleChoice::Replay});
    ASSERT_TRUE(testing::driveUntil(
        first.engine(), firstChild, [&] { return first.engine().scene().index() != 2; }, 300.0));
    const std::vector<std::string> firstLines = logLinesOfVisit(first, 2, 0);
    ASSERT_FALSE(firstLines.empty());

    // A play left half done: two holes dug, then the parent holds the home button.
    GameManager::Instance().startAfresh();
    Harness h{testing::gameDataDir()};
    ASSERT_TRUE(h.load(2));
    Autoplay child(AutoplaySettings{3, 0.0, FinaleChoice::Replay});
    ASSERT_TRUE(testing::driveUntil(
        h.engine(), child,
        [&] {
            return GameManager::Instance().ColliderCount >= 2 &&
                   !h.engine().pointer().fingerIsDown();
        },
        120.0));
    testing::hold(h, "parentHome", 2.05);
    ASSERT_EQ(currentScene(h), 0);
    h.runFrames(1);  // the menu's on start
    const GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.ColliderCount, 0);
    EXPECT_EQ(gm.LeftCount, 0);
    EXPECT_EQ(gm.RightCount, 0);
    EXPECT_EQ(gm.BoriCount, 0);
    EXPECT_EQ(gm.BoriNum, 0);
    EXPECT_EQ(gm.DragNum, 0);
    EXPECT_FALSE(gm.p1);
    EXPECT_TRUE(gm.exit) << "the menu arms the back key as on a first visit";

    // The child plays on from the menu: stage 1 runs through exactly as the first play did.
    Autoplay again(AutoplaySettings{3, 0.0, FinaleChoice::Replay});
    bool reachedStageOne = false;
    ASSERT_TRUE(testing::driveUntil(
        h.engine(), again,
        [&] {
            const int index = h.engine().scene().index();
            if (index == 2) reachedStageOne = true;
            return reachedStageOne && index != 2;
        },
        400.0));
    EXPECT_EQ(logLinesOfVisit(h, 2, 1), firstLines);
    EXPECT_EQ(h.engine().errorCount(), first.engine().errorCount());
}

}  // namespace
}  // namespace spud
