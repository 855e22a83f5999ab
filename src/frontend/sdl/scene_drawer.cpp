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

void SceneDrawer::plan(Engine& engine, bool settled) {
    textures_.setPatient(settled);
    // A scene without a camera is shown through the design view at the origin.
    const Camera fallback;
    const Camera& camera = engine.camera() ? *engine.camera() : fallback;
    const Vec3 at = engine.camera() ? engine.camera()->gameObject().position() : Vec3(0.0f);
    const ViewRect view = camera.view(engine.viewport());
    // Bars where the window is shaped beyond the allowed range, and the picture in its own
    // rectangle, so what lies off stage never shows.
    const PixelRect pic = Camera::picture(engine.viewport());
    const SDL_Rect picture{pic.x, pic.y, pic.width, pic.height};
    barsShow_ = pic.x != 0 || pic.y != 0 || pic.width != engine.viewport().width ||
                pic.height != engine.viewport().height;
    background_ = camera.background();
    bars_ = camera.bars();
    const auto packed = [](glm::u8vec4 c) {
        return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    };
    frame_ = {picture,
              engine.viewport().width,
              engine.viewport().height,
              packed(background_),
              barsShow_ ? packed(bars_) : 0,
              nullptr};
    SDL_RenderSetViewport(renderer_, &picture);
    const SDL_Rect clip{0, 0, pic.width, pic.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    backend_->beginFrame(picture);
    frame_.pixels = backend_->keptPixels();
    if (engine.scene().index() != drawnScene_) {
        drawnScene_ = engine.scene().index();
        textures_.startScene();
        damage_.invalidate();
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
}

void SceneDrawer::drawPlanned(const std::vector<SDL_Rect>* rects) {
    if (!rects && barsShow_) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bars_.r, bars_.g, bars_.b, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, &frame_.picture);
        const SDL_Rect clip{0, 0, frame_.picture.w, frame_.picture.h};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    backend_->draw(list_, background_, rects, work_);
}

void SceneDrawer::finishFrame() {
    textures_.endFrame();
    text_.endFrame();
    // Read-backs and the next frame's bars address the whole drawable area again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SceneDrawer::draw(Engine& engine, bool settled) {
    plan(engine, settled);
    drawPlanned(nullptr);
    drawnValues(list_, frame_.picture.w, frame_.picture.h, values_);
    damage_.shown(values_, frame_);
    finishFrame();
}

SceneDrawer::Drawn SceneDrawer::drawChanges(Engine& engine) {
    plan(engine, false);
    Drawn drawn;
    drawnValues(list_, frame_.picture.w, frame_.picture.h, values_);
    const std::optional<std::vector<SDL_Rect>> changed = damage_.changes(values_, frame_);
    if (!changed || (!changed->empty() && !frame_.pixels)) {
        // A picture that does not stay in the window (a GPU's back buffer) is drawn whole.
        drawPlanned(nullptr);
        drawn.drawn = drawn.whole = true;
    } else if (!changed->empty()) {
        drawPlanned(&*changed);
        drawn.drawn = true;
        for (const SDL_Rect& r : *changed)
            drawn.rects.push_back({r.x + frame_.picture.x, r.y + frame_.picture.y, r.w, r.h});
    }
    if (checking_ && !drawn.whole) check();
    damage_.shown(values_, frame_);
    finishFrame();
    return drawn;
}

void SceneDrawer::readWindow(std::vector<std::uint32_t>& pixels) const {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    pixels.resize(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) !=
        0)
        pixels.clear();
    SDL_RenderSetViewport(renderer_, &frame_.picture);
    const SDL_Rect clip{0, 0, frame_.picture.w, frame_.picture.h};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SceneDrawer::check() {
    // The same plan drawn whole over the picture the changes left: any pixel the changes
    // missed, or drew otherwise, shows.
    std::vector<std::uint32_t>& changed = checkedChanges_;
    std::vector<std::uint32_t>& whole = checkedWhole_;
    readWindow(changed);
    const PixelWork work = work_;
    drawPlanned(nullptr);
    work_ = work;
    readWindow(whole);
    mismatch_.reset();
    if (changed == whole) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (changed.size() != whole.size()) {
        mismatch_ = Mismatch{static_cast<long>(whole.size()), 0, 0};
        return;
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (changed[i] == whole[i]) continue;
        if (!mismatch_)
            mismatch_ = Mismatch{0, static_cast<int>(i % static_cast<std::size_t>(w)),
                                 static_cast<int>(i / static_cast<std::size_t>(w))};
        ++mismatch_->pixels;
    }
}

}  // namespace spud::sdl
