// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A hidden or minimised window (a hidden page in a browser, which SDL reports the same way)
// holds the game and its sound where they are, and the trace records the pause and the resume.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/window_run.h"
#include "frontend/sdl/audio.h"
#include "support/harness.h"

namespace spud {
namespace {

struct VisibilityCase {
    const char* name;
    SDL_WindowEventID hides;
    SDL_WindowEventID shows;
};

class WindowPause : public ::testing::TestWithParam<VisibilityCase> {};

void sendWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_P(WindowPause, AHiddenWindowHoldsTheGameAndItsSoundAndGoesOnWhereItWas) {
    const VisibilityCase c = GetParam();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options options;
    options.scene = 2;  // the fixture's scene whose "beep" plays from the start
    options.width = 320;
    options.height = 180;
    int code = 0;
    auto run = openWindowRun(options, testing::fixtureDir(), true, code);
    ASSERT_TRUE(run) << "exit code " << code;
    std::vector<std::string> events;
    std::vector<long> frames;
    run->engine->trace().addListener([&](const TraceEvent& e) {
        const std::string ev = e["ev"];
        if (ev == "pause" || ev == "resume") {
            events.push_back(ev);
            frames.push_back(e["frame"]);
        }
    });
    auto* audio = dynamic_cast<sdl::Audio*>(run->engine->audioSink());
    ASSERT_NE(audio, nullptr);

    for (int i = 0; i < 10; ++i) run->step(options);
    const double before = run->engine->time();
    ASSERT_EQ(run->engine->frame(), 10);

    sendWindowEvent(c.hides);
    EXPECT_TRUE(run->engine->paused()) << "paused as SDL hears of it, before any poll";
    EXPECT_TRUE(audio->paused());
    sendWindowEvent(c.hides);  // a second report of the same changes nothing
    EXPECT_FALSE(run->frontEnd->poll(*run->engine).resumed);
    for (int i = 0; i < 30; ++i) run->step(options);
    EXPECT_EQ(run->engine->time(), before) << "no game time passes while hidden";

    sendWindowEvent(c.shows);
    EXPECT_FALSE(run->engine->paused());
    EXPECT_FALSE(audio->paused());
    EXPECT_TRUE(run->frontEnd->poll(*run->engine).resumed);
    EXPECT_FALSE(run->frontEnd->poll(*run->engine).resumed) << "said once";
    run->step(options);
    EXPECT_EQ(run->engine->frame(), 11) << "the next frame after the one it stopped before";

    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(frames, (std::vector<long>{10, 10}));
    unsetenv("SDL_VIDEODRIVER");
}

INSTANTIATE_TEST_SUITE_P(
    HideAndShow, WindowPause,
    ::testing::Values(
        VisibilityCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        VisibilityCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        VisibilityCase{"HiddenThenFocused", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_GAINED}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spud
