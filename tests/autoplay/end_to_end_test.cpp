// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/autoplay/autoplay.h"
#include "autoplay/play_support.h"
#include "frame/sequence.h"
#include "platform/core/game_object.h"
#include "support/harness.h"
#include "support/process.h"

namespace spud {
namespace {

using testing::Harness;

constexpr int kMenu = sequence::kMainMenu;
constexpr int kLoading = sequence::kLoading;
constexpr int kStage1 = sequence::stageScene(1);
constexpr int kFinale = sequence::kFinale;

// Advert calls each scene makes when played straight through, in order.
std::vector<std::string> advertsOf(int scene) {
    switch (scene) {
        case kMenu:
            return {"init true", "banner 0"};
        case kLoading:
            return {"interstitial 2"};
        case 7:
            return {"interstitial 3"};  // stage 6, as its "next" arrives
        case 8:
            return {"hide_banner", "banner 0"};  // stage 7: on start, and its "next"
        case kFinale:
            return {"interstitial 1"};
        default:
            return {};
    }
}

std::string advertText(const TraceEvent& e) {
    std::string text = e["call"].get<std::string>();
    if (e.contains("consent")) text += e["consent"].get<bool>() ? " true" : " false";
    if (e.contains("placement")) text += " " + std::to_string(e["placement"].get<int>());
    return text;
}

// The line each stage logs as its "next" button comes in.
const std::map<int, std::string> kTailLines = {
    {2,
     " Next Button Comes in the Scene 1  ... Punjab di Dharti Sona ugley ... ... Kisaaan Khush "
     "Haal"},
    {3, " Next Button Comes in the Scene 2 ... Loading "},
    {4, " Next Button Comes in The Scene 3 ... Washing + Drying "},
    {5, " Next Button Comes in the Scene 4 ... Damage Seperation "},
    {6, " Next Button Comes In the Scene 5 ... Peeling + Slicing "},
    {7, " Next Button Comes In the Scene 6 ... Flavouring + Spicing "},
    {8, " Next Button Comes in the Scene 7 ... Frying "},
    {9, " Next Button Comes in The Scene 8 .... Packing + Loading "},
    {kFinale, " Button Comes in the Scene "},
};

// Every line stage 1 logs, in order, when each tool goes straight to its hole.
std::vector<std::string> stage1Lines() {
    std::vector<std::string> lines;
    for (int n = 0; n < 5; ++n) lines.push_back(" Showel  And Dig  Collision ");
    lines.push_back("Showel Out From Scene  ");
    lines.push_back(" Man Out from Scene  ");
    lines.push_back(" Water Can In ");
    for (int n = 0; n < 5; ++n) lines.push_back(" Water  And Dig  Collision ... Watering ");
    lines.push_back(" Water Out from Scene ");
    lines.push_back(" Harvest Startss ");
    lines.push_back(kTailLines.at(kStage1));
    return lines;
}

// Seconds of stage 1 that its own steps take, the child's time left out: per hole of digging
// 0.5 shovel in + 1.1 swing + 1.0 mud + 0.8 swing back + 0.5 back; 1.5 shovel out; per hole of
// sowing 3 walk + 0.5 arm + 1 seed + 0.3 pause; 0.5 + 4 farmer out + 0.5; per hole of watering
// 0.5 can in + 0.8 tilt + 2 pour + 0.8 tilt back + 0.7 back; 0.5 + 0.5 can out; five plants of
// 3 s; 0.5 to the tail and 1 s to the "next" button.
constexpr double kStage1Script =
    0.5 + 5 * 3.9 + 1.5 + 5 * 4.8 + 5.0 + 5 * 4.8 + 1.0 + 5 * 3.0 + 0.5 + 1.0;
// Seconds of stage 6 that its own steps take: 0.5 to the first portion; per portion three rides
// of 1.3 s, two sprinkles of 0.75 s after the press plus 1.2 s of fall; 1 s to the tail and 1 s
// to the "next" button.
constexpr int kStage6 = sequence::stageScene(6);
constexpr double kStage6Script = 0.5 + 6 * (3 * 1.3 + 2 * (0.75 + 1.2)) + 1.0 + 1.0;
// Seconds of stage 8 that its own steps take, the child's time and the truck's drive left out:
// 0.5 to the first carton; per carton 1.6 riding in, 0.5 + 4 drops of 1.1 + 0.5 filling,
// 0.5 + 2.1 to the end of the belt, 2.1 settling; 2.2 camera return after each of the first
// three; 1 s before the truck leaves, and 1 s from its arrival to the "next" button.
constexpr double kStage8Script = 0.5 + 4 * (1.6 + 5.4 + 2.6 + 2.1) + 3 * 2.2 + 1.0 + 1.0;
constexpr int kStage8 = sequence::stageScene(8);
// The "next" button can be tapped once on screen, during its 1 s slide in.
constexpr double kNextArrival = 1.0;
// Seconds of stage 3 that its own steps take: 1 to the tap; 9.3 filling, 1, six potatoes of 3.6
// and 1 to "Up"; 4.3 tumbling to "Down"; 2.8 panning to the steam button; 0.5, six potatoes of
// 4.6, 1 to the tail and 1 to the "next" button.
constexpr int kStage3 = sequence::stageScene(3);
constexpr double kStage3Script = 1.0 + 9.3 + 1.0 + 6 * 3.6 + 1.0 + 4.3 + 2.8 + 0.5 + 6 * 4.6 + 2.0;

constexpr int kStage2 = sequence::stageScene(2);
// Seconds of stage 2 that its own steps take besides the truck's drive in, the child's time left
// out: 0.5 before the plants can be dragged; 1 s from the tenth plant to the truck's call; 0.5
// before the sacks can be dragged; 1.3 after the second sack; the drive off from x 2.05 to 8.5 at
// 1 unit a second; 1 s to the "next" button.
constexpr double kStage2Script = 0.5 + 1.0 + 0.5 + 1.3 + 6.45 + 1.0;

// Game seconds a run may take before the child counts as stuck: the whole game, menu to
// finale, takes about nine minutes with mistakes; two passes and some slack fit in this.
constexpr double kLongestRun = 1800.0;

// One scene's stretch of the run.
struct Segment {
    int scene = -1;
    double start = 0.0, end = 0.0;
    AutoplayStats childAtStart, childAtEnd;
    std::optional<double> script;  // its own steps' time, where the test knows it
    double arrival = 0.0;          // leeway for a button still sliding in
    std::vector<std::string> logs, adverts, errors;
};

class EndToEnd : public ::testing::Test {
  protected:
    // Plays from `start` until `wantLoads` scenes (the first included) have loaded.
    void play(std::uint32_t seed, int start, FinaleChoice finale, std::size_t wantLoads,
              double mistakes = 0.0) {
        h = std::make_unique<Harness>(testing::gameDataDir(), seed);
        child = std::make_unique<Autoplay>(AutoplaySettings{seed, mistakes, finale});
        ASSERT_TRUE(h->load(start));
        Engine& engine = h->engine();
        engine.trace().addListener([this](const TraceEvent& e) {
            if (e["ev"] == "scene_load") loadTimes.push_back(e["t"].get<double>());
        });
        loadTimes.push_back(0.0);  // the first scene, loaded before the listener
        std::size_t begun = 0;
        const bool finished = testing::driveUntil(
            engine, *child,
            [&] {
                while (begun < loadTimes.size()) beginSegment(engine, loadTimes[begun++]);
                return loadTimes.size() >= wantLoads;
            },
            kLongestRun);
        while (begun < loadTimes.size()) beginSegment(engine, loadTimes[begun++]);
        ASSERT_TRUE(finished) << "the child got stuck in scene " << engine.scene().index();
        collectEvents();
    }

    void beginSegment(Engine& engine, double now) {
        if (!segments.empty()) {
            segments.back().end = now;
            segments.back().childAtEnd = child->stats();
        }
        Segment s;
        s.scene = engine.scene().index();
        s.start = now;
        s.childAtStart = child->stats();
        if (s.scene == kMenu) s.script = 0.0;  // "play" answers at once
        if (s.scene == kLoading) {
            // 1 s still, the drive at 1.5 units a second, 1 s, then 6 s to the next load.
            const GameObject* truck = engine.scene().find("truck");
            if (truck)
                s.script = 8.0 + glm::length(Vec2(truck->position()) - Vec2(6.32f, -1.091f)) / 1.5;
        }
        if (s.scene == kStage1) {
            s.script = kStage1Script;
            s.arrival = kNextArrival;
        }
        if (s.scene == kStage2) {
            // Plus the drive in, at 1 unit a second to where the truck waits.
            const GameObject* truck = engine.scene().find("truck");
            if (truck)
                s.script =
                    kStage2Script + glm::length(Vec2(truck->position()) - Vec2(2.05f, 0.11f));
            s.arrival = kNextArrival;
        }
        if (s.scene == kStage3) {
            s.script = kStage3Script;
            s.arrival = kNextArrival;
        }
        if (s.scene == kStage6) {
            s.script = kStage6Script;
            s.arrival = kNextArrival;
        }
        if (s.scene == kStage8) {
            // The truck leaves at 2 units a second from where it waits to x 16, y -0.64.
            const GameObject* truck = engine.scene().find("truck");
            if (truck)
                s.script = kStage8Script +
                           glm::length(Vec2(truck->position()) - Vec2(16.0f, -0.64f)) / 2.0;
            s.arrival = kNextArrival;
        }
        if (s.scene == kFinale) {
            // 0.5 s, the drive at 2 units a second, 1 s, then three buttons of 1 s each.
            const GameObject* truck = engine.scene().find("truck");
            if (truck)
                s.script = 4.5 + glm::length(Vec2(truck->position()) - Vec2(-1.05f, -1.92f)) / 2.0;
        }
        segments.push_back(s);
    }

    void collectEvents() {
        std::size_t i = 0;
        bool first = true;
        for (const auto& e : h->events()) {
            if (e["ev"] == "scene_load") {
                if (!first) ++i;
                first = false;
                continue;
            }
            if (i >= segments.size()) break;
            if (e["ev"] == "log") segments[i].logs.push_back(e["text"].get<std::string>());
            if (e["ev"] == "ad") segments[i].adverts.push_back(advertText(e));
            if (e["ev"] == "error") segments[i].errors.push_back(e["text"].get<std::string>());
        }
    }

    std::unique_ptr<Harness> h;
    std::unique_ptr<Autoplay> child;
    std::vector<int> chain = testing::playChain();
    std::vector<Segment> segments;
    std::vector<double> loadTimes;
};

TEST_F(EndToEnd, TheChildPlaysFromTheMenuThroughEveryScene) {
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_GE(chain.size(), 2u) << "the menu and the loading stage should exist";
    play(1, kMenu, FinaleChoice::Replay, chain.size() + 1);  // and the replay, or back to the menu
    if (HasFatalFailure()) return;
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool finale = testing::chainReachesFinale(chain);

    // Scene loads: every scene in order, then the replay (or, while the game ends early, the
    // main menu the engine falls back to when the last stage's "next" asks for a missing scene).
    std::vector<int> loads;
    for (const auto& e : h->eventsOf("scene_load")) loads.push_back(e["index"].get<int>());
    std::vector<int> expected = chain;
    expected.push_back(finale ? kLoading : kMenu);
    EXPECT_EQ(loads, expected);

    double gameSeconds = 0.0;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const Segment& s = segments[i];
        SCOPED_TRACE("scene " + std::to_string(s.scene));
        EXPECT_EQ(s.adverts, advertsOf(s.scene));
        const bool last = i + 2 == segments.size();
        std::vector<std::string> errors = s.errors;
        std::vector<std::string> logs = s.logs;
        if (last && !finale) {
            // The one fault: the scene after the last stage is not there yet.
            const int missing = s.scene + 1;
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("scene " + std::to_string(missing)), std::string::npos)
                << errors[0];
            ASSERT_FALSE(logs.empty());
            EXPECT_EQ(logs.back(), "Scene " + std::to_string(missing) +
                                       " is not available; returning to the main menu.");
            logs.pop_back();
            errors.clear();
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (s.scene == kStage1) {
            EXPECT_EQ(logs, stage1Lines());
            // Shovel, arm and can, five times each, all where the hint arrows pointed.
            EXPECT_EQ(s.childAtEnd.hinted - s.childAtStart.hinted, 15);
        } else if (s.scene == kStage6) {
            EXPECT_EQ(logs, (std::vector<std::string>{kTailLines.at(kStage6)}));
            // "flavour" and "spice" for each of the six portions, each under its hint arrow.
            EXPECT_EQ(s.childAtEnd.hinted - s.childAtStart.hinted, 12);
        } else if (s.scene == kStage8) {
            // Lever, close button and carton, four times each, all where the arrows pointed.
            EXPECT_EQ(s.childAtEnd.hinted - s.childAtStart.hinted, 12);
            EXPECT_NE(std::find(logs.begin(), logs.end(), kTailLines.at(s.scene)), logs.end());
        } else if (kTailLines.count(s.scene))
            EXPECT_NE(std::find(logs.begin(), logs.end(), kTailLines.at(s.scene)), logs.end());
        else
            EXPECT_TRUE(logs.empty());

        // Game time: the scene's own steps plus the child's reactions and finger time.
        const double elapsed = s.end - s.start;
        gameSeconds += elapsed;
        const double reactions = s.childAtEnd.reactionSeconds - s.childAtStart.reactionSeconds;
        const double hands = s.childAtEnd.handSeconds - s.childAtStart.handSeconds;
        if (s.script) {
            // Frames round each chained step up by at most one frame.
            const double slack = 0.5 + 0.01 * *s.script;
            EXPECT_GE(elapsed, *s.script - s.arrival - slack);
            EXPECT_LE(elapsed, *s.script + reactions + hands + slack)
                << "script " << *s.script << " s, reactions " << reactions << " s, fingers "
                << hands << " s";
        }
        std::cout << "[ scene " << s.scene << " ] " << elapsed << " s game time (reactions "
                  << reactions << " s, fingers " << hands << " s)\n";
    }
    const AutoplayStats& st = child->stats();
    EXPECT_EQ(st.mistakes, 0);
    EXPECT_EQ(st.drags, st.dragsTaken) << "every drag went straight to its target";
    std::cout << "[ end to end ] scenes " << chain.front() << " to " << chain.back() << ": "
              << gameSeconds << " s game time, " << wallSeconds << " s wall time, " << st.taps
              << " taps, " << st.drags << " drags\n";
}

// Mistakes cost time but never the way through: every scene still loads in order, and the only
// fault is the missing scene after the last stage.
TEST_F(EndToEnd, WithMistakesTheChildStillGetsThrough) {
    for (const std::uint32_t seed : {2u, 3u}) {
        segments.clear();
        loadTimes.clear();
        play(seed, kMenu, FinaleChoice::Replay, chain.size() + 1, 0.3);
        if (HasFatalFailure()) return;
        std::vector<int> loads;
        for (const auto& e : h->eventsOf("scene_load")) loads.push_back(e["index"].get<int>());
        std::vector<int> expected = chain;
        expected.push_back(testing::chainReachesFinale(chain) ? kLoading : kMenu);
        EXPECT_EQ(loads, expected) << "seed " << seed;
        EXPECT_EQ(h->engine().errorCount(), testing::chainReachesFinale(chain) ? 0u : 1u)
            << "seed " << seed;
        EXPECT_GT(child->stats().mistakes, 0) << "seed " << seed;
        EXPECT_TRUE(h->eventsOf("quit").empty());
    }
}

// Round and round: the whole game twice in one run (the second time from the finale's replay,
// or, while the game ends early, from the main menu it falls back to), with and without
// mistakes: every scene loads in order and makes its advert calls in the frame's order.
TEST_F(EndToEnd, TheChildPlaysTheWholeGameTwiceInOneRun) {
    const bool finale = testing::chainReachesFinale(chain);
    std::vector<int> expected = chain;
    expected.insert(expected.end(), chain.begin() + (finale ? 1 : 0), chain.end());
    expected.push_back(finale ? kLoading : kMenu);
    for (const double mistakes : {0.0, 0.3}) {
        SCOPED_TRACE("mistakes " + std::to_string(mistakes));
        segments.clear();
        loadTimes.clear();
        const auto wallStart = std::chrono::steady_clock::now();
        play(6, kMenu, FinaleChoice::Replay, expected.size(), mistakes);
        if (HasFatalFailure()) return;
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::vector<int> loads;
        for (const auto& e : h->eventsOf("scene_load")) loads.push_back(e["index"].get<int>());
        EXPECT_EQ(loads, expected);
        std::vector<std::string> adverts, expectedAdverts;
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            adverts.insert(adverts.end(), segments[i].adverts.begin(), segments[i].adverts.end());
            const auto own = advertsOf(segments[i].scene);
            expectedAdverts.insert(expectedAdverts.end(), own.begin(), own.end());
            if (kTailLines.count(segments[i].scene)) {
                const auto& logs = segments[i].logs;
                EXPECT_NE(std::find(logs.begin(), logs.end(), kTailLines.at(segments[i].scene)),
                          logs.end())
                    << "scene " << segments[i].scene;
            }
        }
        EXPECT_EQ(adverts, expectedAdverts);
        // The only faults: the missing scene after the last stage, once per pass.
        EXPECT_EQ(h->engine().errorCount(), finale ? 0u : 2u);
        EXPECT_TRUE(h->eventsOf("quit").empty());
        if (mistakes > 0.0) {
            EXPECT_GT(child->stats().mistakes, 0);
        }
        std::cout << "[ twice ] mistakes " << mistakes << ": " << h->engine().time()
                  << " s game time, " << wallSeconds << " s wall time\n";
    }
}

// The finale on its own, while the stages before it are still being made.
TEST_F(EndToEnd, OnTheFinaleTheChildReplaysOrGoesHome) {
    if (!std::filesystem::exists(testing::gameDataDir() / "scenes" / "10-finale.json"))
        GTEST_SKIP() << "no finale yet";
    for (const FinaleChoice choice : {FinaleChoice::Replay, FinaleChoice::Home}) {
        segments.clear();
        loadTimes.clear();
        play(5, kFinale, choice, 2);
        if (HasFatalFailure()) return;
        const auto loads = h->eventsOf("scene_load");
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[1]["index"], choice == FinaleChoice::Replay ? kLoading : kMenu);
        const Segment& s = segments.front();
        EXPECT_EQ(s.adverts, advertsOf(kFinale));
        EXPECT_TRUE(s.errors.empty());
        EXPECT_EQ(s.logs, (std::vector<std::string>{kTailLines.at(kFinale)}));
        EXPECT_TRUE(h->eventsOf("store").empty()) << "the child leaves \"rateUs\" alone";
        const double elapsed = s.end - s.start;
        const double child = (s.childAtEnd.reactionSeconds - s.childAtStart.reactionSeconds) +
                             (s.childAtEnd.handSeconds - s.childAtStart.handSeconds);
        ASSERT_TRUE(s.script.has_value());
        EXPECT_GE(elapsed, *s.script - 0.5);
        EXPECT_LE(elapsed, *s.script + child + 0.5);
    }
}

TEST(EndToEndBinary, AutoplayFlagPlaysHeadlessIntoTheFirstStage) {
    const auto chain = testing::playChain();
    ASSERT_GE(chain.size(), 2u);
    const int until = std::min(chain.back(), kStage1);
    const auto trace = std::filesystem::temp_directory_path() /
                       ("spud_autoplay_e2e_" + std::to_string(::getpid()) + ".jsonl");
    const auto run = testing::runSpudline("--headless --autoplay --seed 3 --until-scene " +
                                          std::to_string(until) + " --max-seconds 120 --trace " +
                                          trace.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(testing::readFile(trace));
    std::vector<int> loads;
    std::vector<std::string> pressed;
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["ev"] == "scene_load") loads.push_back(e["index"].get<int>());
        if (e["ev"] == "press" && e["object"].is_string())
            pressed.push_back(e["object"].get<std::string>());
    }
    std::vector<int> expected;
    for (int i = 0; i <= until; ++i) expected.push_back(i);
    EXPECT_EQ(loads, expected);
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"}));
    std::filesystem::remove(trace);
}

TEST(EndToEndBinary, AutoplayAndAnInputScriptExcludeEachOther) {
    const auto run =
        testing::runSpudline("--headless --autoplay --script some.script --max-seconds 1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--autoplay and --script exclude each other"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace spud
