// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/sdl/sdl_handles.h"

namespace spud::testing {

// SDL's software renderer on an unseen window, for as long as a test runs.
class SoftwareRenderer : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // As the game's offscreen runs do: no GL behind the window (it would load a GL driver
        // that keeps memory past SDL_Quit).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(
            SDL_CreateWindow("test", 0, 0, windowSize(), windowSize(), SDL_WINDOW_HIDDEN));
        ASSERT_TRUE(window_) << SDL_GetError();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        SDL_Quit();
    }
    virtual int windowSize() const { return 64; }
    // Every pixel of the window, ARGB8888, read back with the viewport and clip reset.
    std::vector<Uint32> windowPixels() {
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        std::vector<Uint32> pixels(static_cast<std::size_t>(windowSize()) * windowSize());
        EXPECT_EQ(SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), windowSize() * 4),
                  0);
        return pixels;
    }
    sdl::WindowHandle window_;
    sdl::RendererHandle renderer_;
};

}  // namespace spud::testing
