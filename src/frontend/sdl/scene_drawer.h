// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/sdl/damage.h"
#include "frontend/sdl/draw_backend.h"
#include "frontend/sdl/draw_plan.h"
#include "frontend/sdl/frame_planner.h"
#include "frontend/sdl/pixel_work.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/texture_cache.h"

namespace spud {
class Engine;
}

namespace spud::sdl {

// Draws the engine's scene state: the planner turns it into a list of planned draws, with the
// art store making the art they need (all at once, on several threads, and the frame planned
// again with it), and the backend of the renderer draws the list.
class SceneDrawer {
  public:
    SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& dataDir);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    // Clears to the camera's background and draws the scene (no present). `settled`: the
    // picture depends on the game state alone, never on how far background work has got.
    void draw(Engine& engine, bool settled = false);
    // What a frame drew: nothing (the picture is as the last frame left it), the whole window,
    // or the rectangles listed (window pixels), which are all that need presenting.
    struct Drawn {
        bool drawn = false;
        bool whole = false;
        std::vector<SDL_Rect> rects;
    };
    // Plans the scene as draw() does but draws only what changed since the last frame, where
    // the picture stays in the window between frames (the software backend); else whole, or
    // not at all when nothing changed.
    Drawn drawChanges(Engine& engine);
    // The window was exposed, resized, refocused: the next frame is drawn whole.
    void invalidate() { damage_.invalidate(); }
    // Checking: every frame drawn by its changes is drawn whole again and the two pictures
    // compared (slow; for a test over a whole game). The last frame checked, if it differed:
    // how many window pixels, and the first.
    struct Mismatch {
        long pixels = 0;
        int x = 0, y = 0;
    };
    void setCheckingChanges(bool on) { checking_ = on; }
    std::optional<Mismatch> lastMismatch() const { return mismatch_; }
    const TextureCache& textures() const { return textures_; }
    TextureCache& textures() { return textures_; }
    // What the last frame wrote, by kind of pixel work.
    const PixelWork& pixelWork() const { return work_; }
    // "software" or "gpu".
    const char* backendName() const;

  private:
    // Plans the frame into list_, its place and colours into frame_.
    void plan(Engine& engine, bool settled);
    // Draws list_: the bars and the whole picture, or only `rects` of it.
    void drawPlanned(const std::vector<SDL_Rect>* rects);
    void finishFrame();
    // The window's pixels as they are now (all of them).
    void readWindow(std::vector<std::uint32_t>& pixels) const;
    void check();

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer text_;
    std::unique_ptr<DrawBackend> backend_;
    bool software_ = false;
    FramePlanner planner_;
    std::optional<int> drawnScene_;  // the index of the scene drawn last
    DrawList list_;
    PixelWork work_;
    FrameFrame frame_{};
    bool barsShow_ = false;
    glm::u8vec4 background_{}, bars_{};
    DamageTracker damage_;
    std::vector<DrawnValue> values_;
    bool checking_ = false;
    std::optional<Mismatch> mismatch_;
    std::vector<std::uint32_t> checkedChanges_, checkedWhole_;  // check()'s two pictures
};

}  // namespace spud::sdl
