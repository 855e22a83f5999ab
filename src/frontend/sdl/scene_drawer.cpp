// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/scene_drawer.h"

#include "frontend/sdl/gpu/gpu_backend.h"
#include "frontend/sdl/software/software_backend.h"
#include "frontend/sdl/tuning.h"
#include "platform/core/engine.h"

namespace spud::sdl {

namespace {
// The software renderer copies far faster than it fills triangles or tints; other renderers
// do all three alike.
bool softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<DrawBackend> backendFor(SDL_Renderer* renderer, TextureCache& textures) {
    if (softwareRenderer(renderer)) return std::make_unique<SoftwareBackend>(renderer, textures);
    return std::make_unique<GpuBackend>(renderer, textures);
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& dataDir)
    : renderer_(renderer),
      textures_(renderer, dataDir / "assets"),
      text_(renderer, dataDir / "assets" / "fonts"),
      backend_(backendFor(renderer, textures_)),
      software_(softwareRenderer(renderer)),
      planner_(textures_, text_, *backend_) {}

SceneDrawer::~SceneDrawer() = default;

const char* SceneDrawer::backendName() const {
    return software_ ? "software" : "gpu";
}

void SceneDrawer::draw(Engine& engine, bool settled) {
    textures_.setPatient(settled);
    // A scene without a camera is shown through the design view at the origin.
    const Camera fallback;
    const Camera& camera = engine.camera() ? *engine.camera() : fallback;
    const Vec3 at = engine.camera() ? engine.camera()->gameObject().position() : Vec3(0.0f);
    const ViewRect view = camera.view(engine.viewport());

    // Bars first, where the window is shaped beyond the allowed range, then the picture in its
    // own rectangle, so what lies off stage never shows.
    const PixelRect pic = Camera::picture(engine.viewport());
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (pic.x != 0 || pic.y != 0 || pic.width != engine.viewport().width ||
        pic.height != engine.viewport().height) {
        const glm::u8vec4 bars = camera.bars();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect picture{pic.x, pic.y, pic.width, pic.height};
    SDL_RenderSetViewport(renderer_, &picture);
    const SDL_Rect clip{0, 0, pic.width, pic.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    backend_->beginFrame(picture);
    if (engine.scene().index() != drawnScene_) {
        drawnScene_ = engine.scene().index();
        textures_.startScene();
    }
    planner_.begin(engine,
                   {at.x + view.left, at.y + view.top, camera.pixelsPerUnit(engine.viewport())},
                   pic.width, pic.height);
    // Art the frame needs for the first time is rasterised all at once, in parallel, and the
    // frame planned again with it. Tiles behind art that is itself made in this frame are
    // asked for once that art is known, so planning goes in waves (a sky behind a hall: the
    // hall, then what shows of the sky).
    std::size_t made = 0;
    for (int wave = 1; wave <= tuning::kPlanningWaves; ++wave) {
        textures_.startPlanning();
        planner_.plan(list_);
        planner_.resolveTiles(list_);
        const std::size_t madeNow = textures_.finishPlanning();
        made += madeNow;
        if (madeNow == 0) break;
        if (wave == tuning::kPlanningWaves) {  // the last art made, planned with outside a round
            planner_.plan(list_);
            planner_.resolveTiles(list_);
        }
    }
    work_ = {};
    work_.madeOnTheSpot = made;
    backend_->draw(list_, camera.background(), nullptr, work_);
    textures_.endFrame();
    text_.endFrame();
    // Read-backs and the next frame's bars address the whole drawable area again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

}  // namespace spud::sdl
