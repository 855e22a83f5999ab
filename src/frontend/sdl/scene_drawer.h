// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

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
    const TextureCache& textures() const { return textures_; }
    TextureCache& textures() { return textures_; }
    // What the last frame wrote, by kind of pixel work.
    const PixelWork& pixelWork() const { return work_; }
    // "software" or "gpu".
    const char* backendName() const;

  private:
    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer text_;
    std::unique_ptr<DrawBackend> backend_;
    bool software_ = false;
    FramePlanner planner_;
    std::optional<int> drawnScene_;  // the index of the scene drawn last
    DrawList list_;
    PixelWork work_;
};

}  // namespace spud::sdl
