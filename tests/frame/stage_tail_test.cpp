// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame/stage_tail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/game_manager.h"
#include "platform/render/particles.h"
#include "platform/services/sound.h"
#include "support/harness.h"

namespace spud {
namespace {

using testing::Harness;

// A stage controller as a production stage would write one: its row plus the stage methods
// that closing actions call directly.
class TailStage : public StageController {
  public:
    // Steps are invoked by name, so the two methods must be registered under the names the rows'
    // closing actions use.
    explicit TailStage(int number) : StageController(stageTailRow(number)) {
        defineSteps<TailStage>({{"Pause1", &TailStage::Pause1}, {"Dest", &TailStage::Dest}});
    }
    std::string_view className() const override { return "TailStage"; }
    // Logging shows that the method body ran, not just that the step was traced: case 2 expects
    // "step:Pause1" and then "log:Pause1".
    void Pause1() { engine().log().line("Pause1"); }
    void Dest() { engine().log().line("Dest"); }
};

struct TailScene {
    Harness h;
    // Points to a component of the scene inside h, so it must not be used once that scene is gone.
    TailStage* stage = nullptr;

    // The objects must be in place before the frame at the end starts the stage. "machinesound" is
    // made for every stage although only case 3 expects it to stop, so a stop from another stage's
    // play would show up as an extra event.
    explicit TailScene(int number) {
        Scene& s = h.scene();
        stage = &s.create("stage").add<TailStage>(number);
        const StageTailRow& row = stageTailRow(number);
        s.create(row.sound).add<Sound>();
        s.create(row.particles).add<ParticleSystem>();
        s.create("machinesound").add<Sound>();
        s.create("next");
        h.runFrames(1);  // the stage starts
    }

    // The trace events from `from` on, as "kind:detail" strings.
    std::vector<std::string> story(std::size_t from) const {
        std::vector<std::string> out;
        const auto& ev = h.events();
        // Kinds not handled below, such as orientation, are left out of the story and so cannot
        // upset a comparison.
        for (std::size_t i = from; i < ev.size(); ++i) {
            const auto& e = ev[i];
            const std::string kind = e["ev"];
            if (kind == "step") out.push_back("step:" + e["name"].get<std::string>());
            if (kind == "log") out.push_back("log:" + e["text"].get<std::string>());
            if (kind == "sound" || kind == "particles")
                out.push_back(kind + ":" + e["name"].get<std::string>() + ":" +
                              e["action"].get<std::string>());
            // Placement is optional: an interstitial for placement 3 becomes "ad:interstitial:3",
            // while a call without one ends after its name.
            if (kind == "ad")
                out.push_back("ad:" + e["call"].get<std::string>() +
                              (e.contains("placement")
                                   ? ":" + std::to_string(e["placement"].get<int>())
                                   : ""));
        }
        return out;
    }
};

struct TailCase {
    int number;
    std::vector<std::string> afterEntry;  // from the entry to the log line
    std::vector<std::string> leaving;     // the leaving step, 1 s later
    std::vector<std::string> play;        // pressing "next"
    // Stage 9 has no next scene; its -1 is not compared, because the test returns before that.
    int nextScene;
};

// GoogleTest finds this by argument lookup, so it must stay in TailCase's namespace; failure
// messages then show "scene4" in place of raw bytes.
void PrintTo(const TailCase& c, std::ostream* out) {
    *out << "scene" << c.number;
}

class StageTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(StageTail, EntryLogsThenOneSecondLaterCelebratesAndPlayLeaves) {
    const TailCase& c = GetParam();
    TailScene t(c.number);
    const StageTailRow& row = stageTailRow(c.number);

    // The event count marks where the next slice begins. It is taken again before each action, so
    // events from the stage's start or an earlier action stay out.
    std::size_t mark = t.h.events().size();
    const double entered = t.h.engine().time();
    // No frame runs between this call and the comparison, so the entry step and its closing
    // actions must be traced within the call.
    t.stage->invoke(row.entry, StepVia::Tween);
    EXPECT_EQ(t.story(mark), c.afterEntry);

    mark = t.h.events().size();
    t.h.runSeconds(0.95);
    EXPECT_TRUE(t.story(mark).empty()) << "nothing before the second has passed";
    // Brings the time since the entry to 1.05 s, so the leaving step has to fall between 0.95 s
    // and here.
    t.h.runSeconds(0.1);
    EXPECT_EQ(t.story(mark), c.leaving);
    const TraceEvent leavingStep = t.h.firstEvent("step", "name", row.leavingStep);
    EXPECT_NEAR(leavingStep["t"].get<double>() - entered, 1.0, 1.0 / 60 + 1e-9);

    if (row.nextTarget) {
        // "next" lands a second after it set off and keeps pulsing up to 1.1.
        GameObject& next = *t.h.scene().find("next");
        // Now about 2.05 s after the entry. The leaving step came at 1.0 s, at most a frame later,
        // so the one-second move has ended by about 2.02 s.
        t.h.runSeconds(1.0);
        EXPECT_NEAR(next.position().x, row.nextTarget->x, 1e-3);
        EXPECT_NEAR(next.position().y, row.nextTarget->y, 1e-3);
        float largest = 0.0f;
        // The peak of the pulse lasts only a moment, so the scale is sampled on every frame for 60
        // frames and the largest value kept.
        for (int i = 0; i < 60; ++i) {
            t.h.runFrames(1);
            largest = std::max(largest, next.localScale().x);
        }
        EXPECT_NEAR(largest, 1.1f, 0.01f);
        EXPECT_NEAR(next.position().x, row.nextTarget->x, 1e-3) << "it stays where it landed";
    }

    // A row without a next scene must not offer "play" at all, and there is nothing left to press.
    if (!row.nextScene) {
        EXPECT_FALSE(t.stage->hasStep("play"));
        return;
    }
    mark = t.h.events().size();
    t.stage->invoke("play", StepVia::Button);
    EXPECT_EQ(t.story(mark), c.play);
    // Read before another frame runs, while the scene change is still only requested. Stage n
    // leads to scene n + 2, as from stage 1 to scene 3.
    ASSERT_TRUE(t.h.engine().pendingScene().has_value());
    EXPECT_EQ(*t.h.engine().pendingScene(), c.nextScene);
}

// Compared whole with the logged text, so the leading space, the dots and the spelling all count.
const char* const kLine1 =
    " Next Button Comes in the Scene 1  ... Punjab di Dharti Sona ugley ... ... Kisaaan Khush Haal";

// Both content and order of each list must match exactly. In case 6 the interstitial has to come
// before the sound and the particles, and in case 3 pressing play also stops "machinesound".
INSTANTIATE_TEST_SUITE_P(
    EveryStage, StageTail,
    ::testing::Values(
        TailCase{1,
                 {"step:Step20", std::string("log:") + kLine1},
                 {"step:next1", "sound:clapsound:play", "particles:Line1:play"},
                 {"step:play"},
                 3},
        TailCase{2,
                 {"step:step20", "step:Pause1", "log:Pause1",
                  "log: Next Button Comes in the Scene 2 ... Loading "},
                 {"step:next1", "sound:goodsound:play", "particles:spiral3:play"},
                 {"step:play"},
                 4},
        TailCase{3,
                 {"step:Step20", "log: Next Button Comes in The Scene 3 ... Washing + Drying "},
                 {"step:next1", "sound:clapsound:play", "particles:Line2:play"},
                 {"step:play", "sound:machinesound:stop"},
                 5},
        TailCase{4,
                 {"step:Step20", "step:Dest", "log:Dest",
                  "log: Next Button Comes in the Scene 4 ... Damage Seperation "},
                 {"step:next1", "sound:wellsound:play", "particles:spiral3:play"},
                 {"step:play"},
                 6},
        TailCase{5,
                 {"step:Step20", "log: Next Button Comes In the Scene 5 ... Peeling + Slicing "},
                 {"step:next1", "sound:goodsound:play", "particles:Line5:play"},
                 {"step:play"},
                 7},
        TailCase{
            6,
            {"step:Step20", "log: Next Button Comes In the Scene 6 ... Flavouring + Spicing "},
            {"step:next1", "ad:interstitial:3", "sound:clapsound:play", "particles:Line5:play"},
            {"step:play"},
            8},
        TailCase{7,
                 {"step:Step20", "log: Next Button Comes in the Scene 7 ... Frying "},
                 {"step:next1", "sound:wellsound:play", "particles:spiral3:play"},
                 {"step:play", "ad:banner:0"},
                 9},
        TailCase{8,
                 {"step:Step20", "log: Next Button Comes in The Scene 8 .... Packing + Loading "},
                 {"step:next1", "sound:nicesound:play", "particles:Line1:play"},
                 {"step:play"},
                 10},
        TailCase{9,
                 {"step:Step20", "step:Pause1", "log:Pause1", "log: Button Comes in the Scene "},
                 {"step:next11", "ad:interstitial:1", "sound:yeee:play", "particles:spiral3:play"},
                 {},
                 -1}),
    [](const ::testing::TestParamInfo<TailCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, which the
        // stage number ensures.
        return "scene" + std::to_string(info.param.number);
    });

TEST(StageTailState, ClosingActionsResetTheCountersTheirStagesOwn) {
    // Starts from a value other than 0, so that the 0 read below shows a reset. The counter lives
    // in the singleton and can be read after the scene is destroyed.
    GameManager::Instance().ColliderCount = 5;
    {
        TailScene t(1);
        t.stage->invoke("Step20", StepVia::Tween);
    }
    EXPECT_EQ(GameManager::Instance().ColliderCount, 0);

    GameManager::Instance().LeftCount = 11;
    {
        TailScene t(4);
        t.stage->invoke("Step20", StepVia::Direct);
    }
    EXPECT_EQ(GameManager::Instance().LeftCount, 0);
}

TEST(StageTailState, OnlyTheSkyScenesDriftClouds) {
    for (int n = 1; n <= 9; ++n) {
        TailScene t(n);
        // Only the presence of the steps is asked for, so the scene needs no cloud objects.
        const bool sky = n == 1 || n == 2 || n == 9;
        EXPECT_EQ(t.stage->hasStep("cd1"), sky) << "scene" << n;
        EXPECT_EQ(t.stage->hasStep("cd2"), sky) << "scene" << n;
    }
}

TEST(StageTailState, EveryStageLocksLandscapeEachFrame) {
    TailScene t(5);
    // Just the constructor's single frame has run, so one orientation event is expected.
    const auto turns = t.h.eventsOf("orientation");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]["value"], "landscape_left");
    EXPECT_EQ(t.h.engine().orientation(), Orientation::LandscapeLeft);
}

TEST(StageTailState, ACloudBackAtTheLeftEdgeRestartsFromLocalMinusSix) {
    TailScene t(1);
    // Created after the stage has started, so the step has to look the cloud up when it runs.
    GameObject& cloud = t.h.scene().create("cloud1");
    cloud.setLocalPosition(Vec3(6.0f, 1.98f, 0.0f));
    t.stage->invoke("cd1", StepVia::Tween);
    // Only x may change, from 6 to -6, with the height of 1.98 kept. Exact equality works because
    // no frame has run since to move the cloud on.
    EXPECT_EQ(cloud.localPosition(), Vec3(-6.0f, 1.98f, 0.0f));
}

}  // namespace
}  // namespace spud
