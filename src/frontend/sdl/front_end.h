// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontend/sdl/pixel_work.h"

namespace spud {
class Engine;
}

namespace spud::sdl {

struct FrontEndConfig {
    std::filesystem::path dataDir;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // A classroom kiosk: fullscreen on the whole screen for good; the window's close and
    // Alt+F4 only ask to leave (PollResult::leaveAsked), and no URL opens.
    bool kiosk = false;
    bool noCursor = false;  // the mouse pointer is never shown
    bool mute = false;
    // Render into an offscreen window (screenshots, benchmarks): SDL's offscreen video driver
    // unless SDL_VIDEODRIVER says otherwise, the dummy audio driver, no vsync, no URL opening.
    // Offscreen drawing uses SDL's software renderer: exact, needs no GPU or EGL, and on a
    // machine without a GPU faster than GL through a CPU rasteriser. SDL_RENDER_DRIVER can
    // pick another.
    bool offscreen = false;
};

// The window (or offscreen surface) could not be opened.
class DisplayUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the player did since the last poll.
struct PollResult {
    bool closed = false;  // window closed or the system asked the game to quit
    // In a kiosk, in place of `closed`: someone asked to leave (close, Alt+F4, quit request);
    // the game decides whether that may end the run.
    bool leaveAsked = false;
    // The window showed again after being hidden or minimised (the engine was paused): the
    // time it spent hidden is not the game's to catch up.
    bool resumed = false;
    // The window was exposed, resized or shown: its picture must be drawn again even if the
    // scene did not change.
    bool redraw = false;
};

// What a frame put on the screen.
struct FramePresented {
    // False: nothing changed since the last frame, so nothing was drawn or presented (the
    // loop may wait for the next event or deadline).
    bool presented = false;
    // With `presented`: the rectangles drawn and presented, 0 for the whole window.
    int rects = 0;
    // The window pixels presented.
    double pixels = 0.0;
};

// The desktop front end: window, drawing, sound, text and input on SDL. Its header carries no
// SDL so the application code stays free of it.
class FrontEnd {
  public:
    // Throws DisplayUnavailable when no window or renderer can be opened.
    explicit FrontEnd(const FrontEndConfig& config);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Registers the audio sink and host with the engine and gives it the drawable size; from
    // then on a hidden or minimised window pauses the engine (Engine::setPaused) until it shows.
    // The engine must outlive the front end.
    void attach(Engine& engine);
    // Handles window, key, mouse and touch events, feeding the engine's pointer.
    PollResult poll(Engine& engine);
    // After each simulation step: silences sounds whose objects are gone.
    void afterStep(Engine& engine);
    // Draws what changed in the scene since the last frame and presents that (waits for vsync
    // in a window); a frame in which nothing changed is neither drawn nor presented.
    FramePresented drawAndPresent(Engine& engine);
    // Checking: each frame drawn by its changes is drawn whole again and the two compared
    // (slow; a test over a whole game). After a frame that differed, one line saying how;
    // else empty.
    void setCheckingChanges(bool on);
    std::string changesMismatch() const;
    // Draws the scene without presenting, waiting for all its art (a picture to be saved).
    void draw(Engine& engine);
    void present();
    // Writes what was last drawn as a PNG; throws std::runtime_error naming the file on failure.
    void savePng(const std::filesystem::path& file);
    // Seconds on a monotonic high-resolution clock.
    static double now();
    // Sleeps that long, to well under a millisecond (not in whole milliseconds).
    static void sleep(double seconds);
    // Waits up to that long (in whole milliseconds, rounded down) for an event, which stays
    // queued for poll(); true when one waits.
    static bool waitForEvent(double seconds);
    std::string rendererName() const;
    // The drawing backend the renderer took: "software" (SDL's software renderer) or "gpu"
    // (any other; SDL_RENDER_DRIVER=opengl chooses one).
    std::string backendName() const;
    // What the last drawn frame wrote, pixel by pixel (for the frame benchmark's yardstick).
    PixelWork lastPixelWork() const;
    // Seconds the background rasteriser has worked so far.
    double backgroundSeconds() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace spud::sdl
