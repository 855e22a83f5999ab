// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <optional>

#include "frontend/sdl/software/own_copy.h"
#include "frontend/sdl/software/screen_cover.h"
#include "frontend/sdl/tuning.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace spud::sdl {

namespace {
using namespace tuning;  // NOLINT: the drawer's own numbers

// Axis lengths below this (world units per local unit) mean the object is seen edge-on.
constexpr float kEdgeOn = 1e-5f;
// How far from upright the object's axes may lean and still draw as a plain copy.
constexpr float kSkewTolerance = 1e-4f;
// A turn moving more than two of the cache's spin steps a frame (675 degrees a second: a
// potato spinning into a bucket, where a wheel rolls at 360) shows each step once a turn or
// so; such a spin is sampled from the upright art rather than making all its steps.
constexpr int kFastTurnSteps = 2 * TextureCache::kTurnSteps / TextureCache::kSpinSteps;
// Whether a sprite that turned by `turning` steps since the last frame spins fast.
bool spinsFast(std::optional<int> turning) {
    return turning && *turning > kFastTurnSteps;
}

Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(std::lround(v), 0l, 255l));
}

SDL_Color mix(glm::u8vec4 a, glm::u8vec4 b, float t, glm::u8vec4 tint) {
    auto one = [&](int i) { return (a[i] + (b[i] - a[i]) * t) * tint[i] / 255.0f; };
    return {channel(one(0)), channel(one(1)), channel(one(2)), channel(one(3))};
}

// Opaque textures are drawn unblended; while one is drawn faded it blends.
class FadeGuard {
  public:
    FadeGuard(SDL_Texture* texture, Uint8 alpha) : texture_(texture) {
        if (texture_ && alpha < 255 && SDL_GetTextureBlendMode(texture_, &rest_) == 0 &&
            rest_ == SDL_BLENDMODE_NONE)
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        else
            texture_ = nullptr;
    }
    ~FadeGuard() {
        if (texture_) SDL_SetTextureBlendMode(texture_, rest_);
    }
    FadeGuard(const FadeGuard&) = delete;
    FadeGuard& operator=(const FadeGuard&) = delete;

  private:
    SDL_Texture* texture_;
    SDL_BlendMode rest_ = SDL_BLENDMODE_NONE;
};

float axisLength(const Mat4& m, int axis) {
    return glm::length(Vec3(m[axis]));
}

// Whether the object's x and y axes land on the screen unturned and unmirrored.
bool uprightOnScreen(const Mat4& world) {
    const Vec2 a(world[0].x, world[0].y), b(world[1].x, world[1].y);
    const float la = glm::length(a), lb = glm::length(b);
    return la >= kEdgeOn && lb >= kEdgeOn && std::abs(a.y) <= kSkewTolerance * la &&
           std::abs(b.x) <= kSkewTolerance * lb && a.x > 0.0f && b.y > 0.0f;
}

// Calls `use` with every frame of the animation on `animator` (if any) other than `shown`.
template <class Use>
void forOtherFrames(const Animator* animator, const std::string& shown, Use use) {
    if (!animator) return;
    for (const auto& [name, clip] : animator->clips())
        for (const std::string& frame : clip.frames)
            if (frame != shown) use(frame);
}

// The object's x and y axes on screen turned about z, still square to each other and not
// mirrored: their lengths and the turn in the texture cache's steps.
struct ZTurn {
    float alongX, alongY;
    int steps;
};
std::optional<ZTurn> zTurnOf(const Mat4& world) {
    const Vec2 a(world[0].x, world[0].y), b(world[1].x, world[1].y);
    const float la = glm::length(a), lb = glm::length(b);
    const float cross = a.x * b.y - a.y * b.x;
    if (!(la >= kEdgeOn && lb >= kEdgeOn && cross > 0.0f &&
          std::abs(glm::dot(a, b)) <= kSkewTolerance * la * lb))
        return std::nullopt;
    const float steps = std::atan2(a.y, a.x) / (2.0f * glm::pi<float>()) *
                        static_cast<float>(TextureCache::kTurnSteps);
    return ZTurn{la, lb, static_cast<int>(std::lround(steps))};
}
// The rectangles of `rects` that overlap `area`, into `out`.
void overlappingRects(const SDL_Rect& area, const std::vector<SDL_Rect>& rects,
                      std::vector<SDL_Rect>& out) {
    out.clear();
    for (const SDL_Rect& r : rects)
        if (SDL_HasIntersection(&area, &r)) out.push_back(r);
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& dataDir)
    : renderer_(renderer),
      textures_(renderer, dataDir / "assets"),
      text_(renderer, dataDir / "assets" / "fonts") {
    // Other renderers fill triangles and tint as fast as they copy; the software one does not.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        software_ = true;
        scratch_ = std::make_unique<StretchScratch>(renderer_);
    }
}

void SceneDrawer::draw(Engine& engine, bool settled) {
    textures_.setPatient(settled);
    // A scene without a camera is shown through the design view at the origin.
    const Camera fallback;
    const Camera& camera = engine.camera() ? *engine.camera() : fallback;
    const Vec3 at = engine.camera() ? engine.camera()->gameObject().position() : Vec3(0.0f);
    const ViewRect view = camera.view(engine.viewport());
    projection_ = {at.x + view.left, at.y + view.top, camera.pixelsPerUnit(engine.viewport())};

    // Bars first, where the window is shaped beyond the allowed range, then the picture in its
    // own rectangle, so what lies off stage never shows. Inside the picture only what no opaque
    // copy covers gets the background colour (clearUncovered).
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
    viewWidth_ = pic.width;
    viewHeight_ = pic.height;
    ownTarget_ = {ownBlendTarget(), picture};
    // Pieces go straight into the window where the drawer blends there itself; the atlas
    // (4 MB and more) is made only once a frame cannot (a render target, a scaled window).
    if (software_ && !ownTarget_.surface && !atlas_)
        atlas_ = std::make_unique<FrameAtlas>(renderer_);
    tweens_ = &engine.tweens();
    // Turns are compared across frames that follow each other (screenshots skip frames).
    if (engine.frame() == drawnFrame_ + 1)
        std::swap(notedBefore_, notedNow_);
    else
        notedBefore_ = {};
    notedNow_.turns.clear();
    notedNow_.tileOrigins.clear();
    drawnFrame_ = engine.frame();
    if (engine.scene().index() != drawnScene_) {
        drawnScene_ = engine.scene().index();
        textures_.startScene();
    }
    collect(engine);
    // Art the frame needs for the first time is rasterised all at once, in parallel, and the
    // frame planned again with it.
    // Tiles behind art that is itself made in this frame are asked for once that art is
    // known, so planning goes in waves (a sky behind a hall: the hall, then what shows of the
    // sky).
    std::size_t made = 0;
    for (int wave = 1; wave <= kPlanningWaves; ++wave) {
        textures_.startPlanning();
        plan();
        resolveTiles();
        const std::size_t madeNow = textures_.finishPlanning();
        made += madeNow;
        if (madeNow == 0) break;
        if (wave == kPlanningWaves) {  // the last art made, planned with outside a round
            plan();
            resolveTiles();
        }
    }
    work_.madeOnTheSpot = made;
    clearUncovered(camera.background());
    findHidden();
    replay();
    textures_.endFrame();
    text_.endFrame();
    // Read-backs and the next frame's bars address the whole drawable area again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SceneDrawer::plan() {
    ops_.clear();
    pieces_.clear();
    pendingTiles_.clear();
    vertices_.clear();
    indices_.clear();
    pendingVertex_ = pendingIndex_ = 0;
    work_ = {};
    if (atlas_) atlas_->begin();
    smoothPixelsLeft_ = kSmoothPiecePixels;
    for (const Drawable& d : drawables_) {
        switch (d.kind) {
            case Drawable::Kind::Sprite:
                drawSprite(*d.object, *static_cast<const Sprite*>(d.component));
                break;
            case Drawable::Kind::Text:
                drawText(*d.object, *static_cast<const Text*>(d.component));
                break;
            case Drawable::Kind::Particles:
                drawParticles(*static_cast<const ParticleSystem*>(d.component));
                break;
        }
    }
    if (atlas_) atlas_->end();
}

void SceneDrawer::collect(Engine& engine) {
    drawables_.clear();
    for (const GameObject* object : engine.scene().objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        if (const Sprite* sprite = spriteOf(*object))
            drawables_.push_back({sprite->sortingOrder(), Drawable::Kind::Sprite, object, sprite});
        if (const Text* text = object->get<Text>())
            drawables_.push_back({text->sortingOrder(), Drawable::Kind::Text, object, text});
        if (const ParticleSystem* system = object->get<ParticleSystem>())
            drawables_.push_back(
                {system->sortingOrder(), Drawable::Kind::Particles, object, system});
    }
    // Scene order is the collection order, so a stable sort keeps it for equal orders.
    std::stable_sort(drawables_.begin(), drawables_.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
}

void SceneDrawer::addQuad(const Mat4& world, float x0, float y0, float x1, float y1, float u0,
                          float u1, float v0, float v1, SDL_Color colour) {
    const int base = static_cast<int>(vertices_.size() - pendingVertex_);
    auto corner = [&](float x, float y, float u, float v) {
        const glm::vec4 w = world * glm::vec4(x, y, 0.0f, 1.0f);
        vertices_.push_back({projection_.toScreen(Vec2(w.x, w.y)), colour, {u, v}});
    };
    // Texture rows run top-down, so the bottom edge takes the larger v.
    corner(x0, y0, u0, 1.0f - v0);
    corner(x1, y0, u1, 1.0f - v0);
    corner(x1, y1, u1, 1.0f - v1);
    corner(x0, y1, u0, 1.0f - v1);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SceneDrawer::flush(Source from) {
    if (indices_.size() > pendingIndex_) {
        Uint8 alpha = 255;
        for (std::size_t i = pendingVertex_; i < vertices_.size(); ++i)
            alpha = std::min(alpha, vertices_[i].color.a);
        // SDL fills the triangles, so they need a texture (or none: plain colour).
        Op op{textureOf(from), SDL_Color{255, 255, 255, alpha}, {}, {}};
        op.firstVertex = static_cast<int>(pendingVertex_);
        op.vertexCount = static_cast<int>(vertices_.size() - pendingVertex_);
        op.firstIndex = static_cast<int>(pendingIndex_);
        op.indexCount = static_cast<int>(indices_.size() - pendingIndex_);
        ops_.push_back(op);
    }
    pendingVertex_ = vertices_.size();
    pendingIndex_ = indices_.size();
}

SDL_Texture* SceneDrawer::textureOf(const Source& from) {
    if (from.texture) return from.texture;
    return from.art ? textures_.texture(*from.art) : nullptr;
}

bool SceneDrawer::opaqueCopy(const Op& op) {
    if (op.indexCount > 0 || op.colour.a < 255) return false;
    if (op.from.art) return op.from.art->solid();
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return op.from.texture && SDL_GetTextureBlendMode(op.from.texture, &mode) == 0 &&
           mode == SDL_BLENDMODE_NONE;
}

void SceneDrawer::addCopy(Source from, SDL_Rect source, SDL_FRect target, SDL_Color colour) {
    const bool scaled =
        target.w != static_cast<float>(source.w) || target.h != static_cast<float>(source.h);
    if (scaled && target.w > 0.0f && target.h > 0.0f) {
        // Cut to the window (and a pixel beyond, for the filter's edge) in source pixels,
        // widened to whole source pixels, and map the cut back to the target.
        const float perX = source.w / target.w, perY = source.h / target.h;
        const float visX0 = std::max(target.x, -1.0f), visY0 = std::max(target.y, -1.0f);
        const float visX1 = std::min(target.x + target.w, viewWidth_ + 1.0f);
        const float visY1 = std::min(target.y + target.h, viewHeight_ + 1.0f);
        if (visX0 >= visX1 || visY0 >= visY1) return;
        const int sx0 = std::max(0, static_cast<int>(std::floor((visX0 - target.x) * perX)));
        const int sy0 = std::max(0, static_cast<int>(std::floor((visY0 - target.y) * perY)));
        const int sx1 = std::min(source.w, static_cast<int>(std::ceil((visX1 - target.x) * perX)));
        const int sy1 = std::min(source.h, static_cast<int>(std::ceil((visY1 - target.y) * perY)));
        if (sx0 >= sx1 || sy0 >= sy1) return;
        target = {target.x + sx0 / perX, target.y + sy0 / perY, (sx1 - sx0) / perX,
                  (sy1 - sy0) / perY};
        source = {source.x + sx0, source.y + sy0, sx1 - sx0, sy1 - sy0};
    } else if (target.x >= viewWidth_ || target.y >= viewHeight_ || target.x + target.w <= 0.0f ||
               target.y + target.h <= 0.0f) {
        return;  // off screen
    }
    ops_.push_back({from, colour, source, target});
}

std::optional<SDL_Rect> SceneDrawer::coverOf(const Op& op) const {
    if (!opaqueCopy(op)) return std::nullopt;
    // Only the whole pixels the copy surely writes, whatever way the renderer rounds.
    const SDL_FRect& t = op.target;
    const bool whole = t.x == std::floor(t.x) && t.y == std::floor(t.y) && t.w == std::floor(t.w) &&
                       t.h == std::floor(t.h);
    const int shrink = whole ? 0 : 1;
    const int x0 = static_cast<int>(std::ceil(t.x)) + shrink;
    const int y0 = static_cast<int>(std::ceil(t.y)) + shrink;
    const int x1 = static_cast<int>(std::floor(t.x + t.w)) - shrink;
    const int y1 = static_cast<int>(std::floor(t.y + t.h)) - shrink;
    const long minArea = static_cast<long>(viewWidth_) * viewHeight_ / kMinCoverShare;
    if (x1 <= x0 || y1 <= y0 || static_cast<long>(x1 - x0) * (y1 - y0) < minArea)
        return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void SceneDrawer::resolveTiles() {
    if (pendingTiles_.empty()) return;
    // From the last op back: the covers of the opaque copies after each waiting tile, and the
    // places of tiles after it whose art is being made this frame (which may turn out opaque).
    std::vector<SDL_Rect> later, unknown, covering;
    std::size_t next = pendingTiles_.size();
    for (std::size_t index = ops_.size(); index-- > 0;) {
        Op& op = ops_[index];
        if (next > 0 && pendingTiles_[next - 1].op == index) {
            const PendingTile& t = pendingTiles_[--next];
            // The part of it on the picture; tiles are copied on whole pixels.
            const SDL_Rect whole{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                                 static_cast<int>(op.target.w), static_cast<int>(op.target.h)};
            const SDL_Rect picture{0, 0, viewWidth_, viewHeight_};
            SDL_Rect area{};
            if (!SDL_IntersectRect(&whole, &picture, &area)) continue;
            // Wholly behind opaque copies: never seen, so never made.
            overlappingRects(area, later, covering);
            if (!covering.empty() && uncoveredParts(area, covering).empty()) continue;
            // Perhaps behind art not made yet: asked for once that art is known.
            overlappingRects(area, unknown, covering);
            if (!covering.empty()) continue;
            TextureCache::Art* art = textures_.tile(*t.asset, t.width, t.height, t.column, t.row);
            if (!art) {
                unknown.push_back(area);
                continue;
            }
            op.from = Source(art);
        }
        if (const std::optional<SDL_Rect> cover = coverOf(op)) later.push_back(*cover);
    }
    // Tiles left without art are not drawn in this frame.
    ops_.erase(std::remove_if(ops_.begin(), ops_.end(),
                              [](const Op& op) {
                                  return !op.from.art && !op.from.texture && op.indexCount == 0 &&
                                         op.piece < 0;
                              }),
               ops_.end());
    pendingTiles_.clear();
}

void SceneDrawer::clearUncovered(glm::u8vec4 background) {
    covers_.clear();
    coverOwners_.clear();
    for (std::size_t index = 0; index < ops_.size(); ++index) {
        if (const std::optional<SDL_Rect> cover = coverOf(ops_[index])) {
            covers_.push_back(*cover);
            coverOwners_.push_back(index);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    if (covers_.empty()) {
        // A fill of the whole picture; a clear would also wipe the bars beside it.
        SDL_RenderFillRect(renderer_, nullptr);
        work_.cleared = static_cast<double>(viewWidth_) * viewHeight_;
        return;
    }
    const std::vector<SDL_Rect> parts = uncoveredParts({0, 0, viewWidth_, viewHeight_}, covers_);
    if (!parts.empty())
        SDL_RenderFillRects(renderer_, parts.data(), static_cast<int>(parts.size()));
    for (const SDL_Rect& r : parts) work_.cleared += static_cast<double>(r.w) * r.h;
}

void SceneDrawer::findHidden() {
    hidden_.assign(ops_.size(), false);
    visible_.assign(ops_.size(), {});
    // From the last op back, with the covers of the ops after the current one.
    std::vector<SDL_Rect> later, overlapping;
    std::size_t nextCover = covers_.size();
    for (std::size_t index = ops_.size(); index-- > 0;) {
        while (nextCover > 0 && coverOwners_[nextCover - 1] > index)
            later.push_back(covers_[--nextCover]);
        const Op& op = ops_[index];
        if (op.indexCount > 0 || later.empty()) continue;
        // Every pixel the copy may touch, whatever way the renderer rounds.
        const int x0 = static_cast<int>(std::floor(op.target.x));
        const int y0 = static_cast<int>(std::floor(op.target.y));
        const int x1 = static_cast<int>(std::ceil(op.target.x + op.target.w));
        const int y1 = static_cast<int>(std::ceil(op.target.y + op.target.h));
        const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
        overlappingRects(area, later, overlapping);
        if (overlapping.empty()) continue;
        std::vector<SDL_Rect> parts = uncoveredParts(area, overlapping);
        hidden_[index] = parts.empty();
        // A copy at its own size on whole pixels, partly hidden: only what shows is copied.
        const bool exact = op.source.w == op.target.w && op.source.h == op.target.h &&
                           x0 == op.target.x && y0 == op.target.y;
        if (exact && !parts.empty()) visible_[index] = std::move(parts);
    }
}

void SceneDrawer::replay() {
    const SDL_FRect window{0.0f, 0.0f, static_cast<float>(viewWidth_),
                           static_cast<float>(viewHeight_)};
    for (std::size_t index = 0; index < ops_.size(); ++index) {
        const Op& op = ops_[index];
        // A copy an opaque copy drawn later hides wholly (backdrop tiles behind a hall) is
        // never seen.
        if (hidden_[index]) continue;
        if (op.indexCount > 0) {
            // The quads' area on screen (each pair of triangles), at most the window's.
            double area = 0.0;
            for (int i = 0; i + 2 < op.indexCount; i += 3) {
                const SDL_FPoint a =
                    vertices_[op.firstVertex + indices_[op.firstIndex + i]].position;
                const SDL_FPoint b =
                    vertices_[op.firstVertex + indices_[op.firstIndex + i + 1]].position;
                const SDL_FPoint c =
                    vertices_[op.firstVertex + indices_[op.firstIndex + i + 2]].position;
                area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
            }
            work_.blended += std::min(area, static_cast<double>(viewWidth_) * viewHeight_);
            const FadeGuard fade(op.from.texture, op.colour.a);
            SDL_RenderGeometry(renderer_, op.from.texture, vertices_.data() + op.firstVertex,
                               op.vertexCount, indices_.data() + op.firstIndex, op.indexCount);
            continue;
        }
        const bool opaque = opaqueCopy(op);
        double& work = opaque ? work_.copied : work_.blended;
        const bool tinted =
            op.colour.r != 255 || op.colour.g != 255 || op.colour.b != 255 || op.colour.a != 255;
        auto count = [&](const SDL_Rect& source, const SDL_FRect& target) {
            SDL_FRect shown;
            if (!SDL_IntersectFRect(&target, &window, &shown)) return;
            const double area = static_cast<double>(shown.w) * shown.h;
            work += area;
            // The renderer takes whole pixels of the target's size.
            if (static_cast<int>(target.w) != source.w || static_cast<int>(target.h) != source.h)
                work_.scaled += area;
            if (tinted) work_.tinted += area;
        };
        if (op.piece >= 0) {
            // Partly hidden or not, the whole piece: what hides it is drawn over it later.
            count(op.source, op.target);
            blendPiece(pieces_[static_cast<std::size_t>(op.piece)],
                       {static_cast<int>(op.target.x), static_cast<int>(op.target.y), op.source.w,
                        op.source.h});
            continue;
        }
        // Untinted copies at their own size are ours to do when the window's pixels are
        // (drawOwn says). SDL draws the rest, tinted and faded as the op asks, from a texture
        // made for them on first need.
        std::optional<FadeGuard> fade;
        SDL_Texture* texture = nullptr;
        auto sdlTexture = [&]() -> SDL_Texture* {
            if (!texture && (texture = textureOf(op.from))) {
                fade.emplace(texture, op.colour.a);
                SDL_SetTextureColorMod(texture, op.colour.r, op.colour.g, op.colour.b);
                SDL_SetTextureAlphaMod(texture, op.colour.a);
            }
            return texture;
        };
        if (visible_[index].empty()) {
            count(op.source, op.target);
            // The renderer takes the target's whole pixels, cut toward zero.
            const SDL_Rect whole{static_cast<int>(op.target.x), static_cast<int>(op.target.y),
                                 static_cast<int>(op.target.w), static_cast<int>(op.target.h)};
            const bool unscaled = whole.w == op.source.w && whole.h == op.source.h;
            const bool drawnOwn =
                !tinted && (unscaled ? drawOwn(op.from, opaque, op.source, whole)
                                     : !opaque && stretchOwn(op.from, op.source, whole));
            if (!drawnOwn && sdlTexture()) {
                const bool viaScratch = scratch_ && !opaque && !unscaled &&
                                        scratch_->copy(texture, op.source, whole, op.colour);
                if (!viaScratch) SDL_RenderCopyF(renderer_, texture, &op.source, &op.target);
            }
        }
        for (const SDL_Rect& part : visible_[index]) {
            const SDL_Rect source{op.source.x + part.x - static_cast<int>(op.target.x),
                                  op.source.y + part.y - static_cast<int>(op.target.y), part.w,
                                  part.h};
            const SDL_FRect target{static_cast<float>(part.x), static_cast<float>(part.y),
                                   static_cast<float>(part.w), static_cast<float>(part.h)};
            count(source, target);
            if (!(!tinted && drawOwn(op.from, opaque, source, part)) && sdlTexture())
                SDL_RenderCopyF(renderer_, texture, &source, &target);
        }
        // Quads take their tint from their vertices; leave the texture untinted for them.
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
    }
}

SDL_Surface* SceneDrawer::ownBlendTarget() const {
    if (!softwareRenderer() || SDL_GetRenderTarget(renderer_)) return nullptr;
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
    if (scaleX != 1.0f || scaleY != 1.0f || logicalWidth != 0 || logicalHeight != 0) return nullptr;
    // The software renderer draws into the window's own surface; ours are the same copies
    // only into 32-bit pixels laid out as the art's, without alpha of their own.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    return takesOwnCopies(surface) ? surface : nullptr;
}

bool SceneDrawer::drawOwn(const Source& from, bool opaque, const SDL_Rect& source,
                          const SDL_Rect& target) {
    if (!ownTarget_.surface || source.w != target.w || source.h != target.h) return false;
    const SDL_Surface* kept = from.art ? from.art->pixels() : nullptr;
    SDL_Texture* texture = from.art ? from.art->madeTexture() : from.texture;
    ArtPixels pixels;
    if (kept) {
        pixels = {static_cast<const std::uint8_t*>(kept->pixels), kept->pitch, kept->w, kept->h,
                  kept->format->format};
    } else {
        // Only streaming textures can be read where they lie (the cache makes the software
        // renderer's textures so); locking one of the software renderer's copies nothing.
        int access = 0;
        if (!texture ||
            SDL_QueryTexture(texture, &pixels.format, &access, &pixels.width, &pixels.height) !=
                0 ||
            access != SDL_TEXTUREACCESS_STREAMING)
            return false;
    }
    // What SDL has queued goes first, so the picture builds up in order.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    if (kept) return copyOwn(ownTarget_, pixels, opaque, source, target);
    void* locked = nullptr;
    if (SDL_LockTexture(texture, nullptr, &locked, &pixels.pitch) != 0) return false;
    pixels.data = static_cast<const std::uint8_t*>(locked);
    const bool drawn = copyOwn(ownTarget_, pixels, opaque, source, target);
    SDL_UnlockTexture(texture);
    return drawn;
}

void SceneDrawer::blendPiece(const PieceJob& piece, const SDL_Rect& target) {
    // What SDL has queued goes first, so the picture builds up in order.
    if (target.w <= 0 || target.h <= 0 || SDL_RenderFlush(renderer_) != 0) return;
    pieceRows_.resize(static_cast<std::size_t>(target.w) * kBandRows);
    const PixelsIn source{static_cast<const std::uint32_t*>(piece.source->pixels), piece.source->w,
                          piece.source->h, piece.source->pitch / 4};
    for (int y = 0; y < target.h; y += kBandRows) {
        const int rows = std::min(kBandRows, target.h - y);
        drawTransformed(source, {pieceRows_.data(), target.w, rows, target.w}, piece.map,
                        piece.tint, piece.filter, y);
        const ArtPixels band{reinterpret_cast<const std::uint8_t*>(pieceRows_.data()), target.w * 4,
                             target.w, rows, SDL_PIXELFORMAT_ARGB8888};
        copyOwn(ownTarget_, band, false, {0, 0, target.w, rows},
                {target.x, target.y + y, target.w, rows});
    }
}

bool SceneDrawer::stretchOwn(const Source& from, const SDL_Rect& source, const SDL_Rect& target) {
    SDL_Surface* kept = from.art ? from.art->pixels() : nullptr;
    if (!ownTarget_.surface || !kept || SDL_RenderFlush(renderer_) != 0) return false;
    return stretch_.blend(ownTarget_, *kept, source, target);
}

void SceneDrawer::drawRect(Source from, const Mat4& world, float x0, float y0, float x1, float y1,
                           float u0, float u1, float v0, float v1, SDL_Color colour,
                           bool seamless) {
    // The object's x and y axes as they land on the screen plane.
    const Vec2 a(world[0].x, world[0].y), b(world[1].x, world[1].y);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kEdgeOn || lb < kEdgeOn) return;  // seen edge-on: nothing shows
    const bool upright = std::abs(a.y) <= kSkewTolerance * la &&
                         std::abs(b.x) <= kSkewTolerance * lb && a.x > 0.0f && b.y > 0.0f &&
                         u0 < u1;
    if (!upright) {
        // Turned, mirrored or sheared: a general quad shows all of it.
        addQuad(world, x0, y0, x1, y1, u0, u1, v0, v1, colour);
        flush(from);
        return;
    }
    // Upright and unmirrored, the usual case, draws as a plain copy: far faster than filling
    // triangles in the software renderer, and unscaled when the texture has the drawn size.
    int tw = 0, th = 0;
    if (from.art) {
        tw = from.art->width();
        th = from.art->height();
    } else {
        SDL_QueryTexture(from.texture, nullptr, nullptr, &tw, &th);
    }
    const SDL_Rect source{static_cast<int>(std::lround(u0 * tw)),
                          static_cast<int>(std::lround((1.0f - v1) * th)),
                          static_cast<int>(std::lround((u1 - u0) * tw)),
                          static_cast<int>(std::lround((v1 - v0) * th))};
    if (source.w <= 0 || source.h <= 0) return;
    const glm::vec4 corner = world * glm::vec4(x0, y1, 0.0f, 1.0f);
    const SDL_FPoint topLeft = projection_.toScreen(Vec2(corner.x, corner.y));
    SDL_FRect target{topLeft.x, topLeft.y, (x1 - x0) * la * projection_.pixelsPerUnit,
                     (y1 - y0) * lb * projection_.pixelsPerUnit};
    if (seamless) {
        // Neighbouring tiles share their rounded edges, so no gap shows between them.
        const float left = std::round(target.x), top = std::round(target.y);
        target = {left, top, std::round(target.x + target.w) - left,
                  std::round(target.y + target.h) - top};
    } else if (std::abs(target.w - source.w) < 1.0f && std::abs(target.h - source.h) < 1.0f)
        // Within a pixel of the texture's own size: copy it unscaled, on whole pixels.
        target = {std::round(target.x), std::round(target.y), static_cast<float>(source.w),
                  static_cast<float>(source.h)};
    addCopy(from, source, target, colour);
}

void SceneDrawer::drawTiles(const GameObject& object, const std::string& asset, const Mat4& world,
                            float x0, float y1, SDL_Color colour, int width, int height) {
    const glm::vec4 corner = world * glm::vec4(x0, y1, 0.0f, 1.0f);
    const SDL_FPoint topLeft = projection_.toScreen(Vec2(corner.x, corner.y));
    const long left = std::lround(topLeft.x), top = std::lround(topLeft.y);
    const long size = textures_.tileSize();
    auto firstTile = [&](long origin) { return origin >= 0 ? 0l : (-origin) / size; };
    auto lastTile = [&](long origin, long extent, long window) {
        const long last = (extent - 1) / size;
        if (origin >= window) return -1l;
        return std::min(last, (window - 1 - origin) / size);
    };
    const long c1 = lastTile(left, width, viewWidth_), r1 = lastTile(top, height, viewHeight_);
    prefetchTilesAhead(object.id(), asset, width, height, left, top);
    const Animator* animator = object.get<Animator>();
    for (long r = firstTile(top); r <= r1; ++r) {
        for (long c = firstTile(left); c <= c1; ++c) {
            const int column = static_cast<int>(c), row = static_cast<int>(r);
            // A tile not made yet waits for resolveTiles(), which leaves it unmade when art
            // drawn over it hides it.
            TextureCache::Art* art = textures_.madeTile(asset, width, height, column, row);
            // The same tile of the animation's other frames, made in the background.
            forOtherFrames(animator, asset, [&](const std::string& frame) {
                textures_.prefetchTile(frame, width, height, column, row);
            });
            const int w = static_cast<int>(std::min<long>(size, width - c * size));
            const int h = static_cast<int>(std::min<long>(size, height - r * size));
            const std::size_t before = ops_.size();
            addCopy(art, {0, 0, w, h},
                    {static_cast<float>(left + c * size), static_cast<float>(top + r * size),
                     static_cast<float>(w), static_cast<float>(h)},
                    colour);
            if (!art && ops_.size() > before)
                pendingTiles_.push_back({before, &asset, width, height, column, row});
        }
    }
}

void SceneDrawer::prefetchTilesAhead(std::uint64_t objectId, const std::string& asset, int width,
                                     int height, long left, long top) {
    // Once a frame: later planning rounds draw the same tiles again.
    if (!notedNow_.tileOrigins.try_emplace(objectId, left, top).second) return;
    const auto before = notedBefore_.tileOrigins.find(objectId);
    if (before == notedBefore_.tileOrigins.end()) return;
    const long dx = left - before->second.first, dy = top - before->second.second;
    if (dx == 0 && dy == 0) return;
    // The tiles that come on screen while the art goes on moving so, made ahead.
    const long size = textures_.tileSize();
    // At most a window ahead: a camera that jumps far asks for no more than a window's tiles.
    const long aheadLeft =
        left + std::clamp(dx * kTileLookaheadFrames, -long{viewWidth_}, long{viewWidth_});
    const long aheadTop =
        top + std::clamp(dy * kTileLookaheadFrames, -long{viewHeight_}, long{viewHeight_});
    // Whether the tile spanning [start, end) of the art shows for an origin in [low, high].
    auto shows = [](long start, long end, long low, long high, long window) {
        return low + start < window && high + end > 0;
    };
    for (long r = 0; r * size < height; ++r) {
        const long y0 = r * size, y1 = std::min<long>(y0 + size, height);
        if (!shows(y0, y1, std::min(top, aheadTop), std::max(top, aheadTop), viewHeight_)) continue;
        const bool rowNow = shows(y0, y1, top, top, viewHeight_);
        for (long c = 0; c * size < width; ++c) {
            const long x0 = c * size, x1 = std::min<long>(x0 + size, width);
            if (rowNow && shows(x0, x1, left, left, viewWidth_)) continue;  // drawn now
            if (shows(x0, x1, std::min(left, aheadLeft), std::max(left, aheadLeft), viewWidth_))
                textures_.prefetchTile(asset, width, height, static_cast<int>(c),
                                       static_cast<int>(r));
        }
    }
}

bool SceneDrawer::offScreen(const Mat4& world, float x0, float y0, float x1, float y1) const {
    float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const Vec2 corner : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1)}) {
        const glm::vec4 w = world * glm::vec4(corner, 0.0f, 1.0f);
        const SDL_FPoint p = projection_.toScreen(Vec2(w.x, w.y));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // A pixel of margin for filtering at the edges.
    return right < -1.0f || bottom < -1.0f || left > viewWidth_ + 1.0f || top > viewHeight_ + 1.0f;
}

bool SceneDrawer::resizing(const GameObject& object) const {
    return tweens_ && tweens_->resizing(object);
}

std::optional<int> SceneDrawer::turnSinceLastFrame(const GameObject& object, int turn) const {
    const auto before = notedBefore_.turns.find(object.id());
    if (before == notedBefore_.turns.end()) return std::nullopt;
    // The shorter way round from the last frame's turn.
    constexpr int kFull = TextureCache::kTurnSteps;
    const int change = ((turn - before->second) % kFull + kFull) % kFull;
    return std::min(change, kFull - change);
}

void SceneDrawer::prefetchRestingSize(const GameObject& object, const Sprite& sprite) {
    if (!tweens_ || dynamic_cast<const TiledSpriteRenderer*>(&sprite)) return;
    const std::optional<Vec3> target = tweens_->scaleTarget(object);
    if (!target) return;
    // Only where it comes to rest as a plain copy: upright, mirrored by flipX at most.
    const Mat4 resting = object.worldMatrixAtScale(*target);
    if (!uprightOnScreen(resting)) return;
    // Worked out as drawSprite() will work it out then, so the raster is the one it asks for.
    const float sx = axisLength(resting, 0) * projection_.pixelsPerUnit;
    const float sy = axisLength(resting, 1) * projection_.pixelsPerUnit;
    const float width = sprite.size().x * sx, height = sprite.size().y * sy;
    if (!(width >= 1.0f && height >= 1.0f && width <= kMaxDrawnPixels &&
          height <= kMaxDrawnPixels) ||
        textures_.drawsInTiles(sprite.asset(), static_cast<int>(std::lround(width)),
                               static_cast<int>(std::lround(height))))
        return;
    textures_.prefetch(sprite.asset(), width, height,
                       sprite.flipX() ? TextureCache::kMirrorX : TextureCache::kNoMirror);
}

void SceneDrawer::drawSprite(const GameObject& object, const Sprite& sprite) {
    if (sprite.asset().empty()) return;
    const Mat4 world = object.worldMatrix();
    const Vec2 size = sprite.size();
    const float x0 = -sprite.pivot().x * size.x, y0 = -sprite.pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const SDL_Color colour{255, 255, 255, channel(std::min(sprite.alpha(), 1.0f) * 255.0f)};
    const float sx = axisLength(world, 0) * projection_.pixelsPerUnit;
    const float sy = axisLength(world, 1) * projection_.pixelsPerUnit;
    const float u0 = sprite.flipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
    if (sprite.alpha() <= 0.0f || offScreen(world, x0, y0, x1, y1)) {
        // Not rasterised now (off screen, or faded out wholly, as a hint waiting to fade in);
        // made in the background, so it is ready when it shows.
        const int mirror = (world[0].x < 0.0f) != sprite.flipX() ? TextureCache::kMirrorX : 0;
        if (!dynamic_cast<const TiledSpriteRenderer*>(&sprite) &&
            !textures_.drawsInTiles(sprite.asset(), static_cast<int>(size.x * sx),
                                    static_cast<int>(size.y * sy))) {
            textures_.prefetch(sprite.asset(), size.x * sx, size.y * sy, mirror);
            // Waiting turned (a shovel about to lean in): its turn too.
            if (const std::optional<ZTurn> turn =
                    sprite.flipX() || resizing(object) || uprightOnScreen(world) ? std::nullopt
                                                                                 : zTurnOf(world))
                textures_.prefetchTurned(
                    sprite.asset(), size.x * turn->alongX * projection_.pixelsPerUnit,
                    size.y * turn->alongY * projection_.pixelsPerUnit, turn->steps);
            forOtherFrames(object.get<Animator>(), sprite.asset(), [&](const std::string& frame) {
                textures_.prefetch(frame, size.x * sx, size.y * sy, mirror);
            });
        }
        return;
    }
    if (!(size.x * sx <= kMaxDrawnPixels && size.y * sy <= kMaxDrawnPixels)) {
        if (tooLarge_.insert(sprite.asset()).second)
            std::cerr << "spudline: \"" << object.name() << "\" is drawn "
                      << std::lround(std::min(size.x * sx, 1e12f)) << "x"
                      << std::lround(std::min(size.y * sy, 1e12f)) << " pixels, more than "
                      << kMaxDrawnPixels << " on a side; its art \"assets/" << sprite.asset()
                      << "\" is not drawn at that size\n";
        return;
    }

    prefetchRestingSize(object, sprite);
    if (const auto* tiled = dynamic_cast<const TiledSpriteRenderer*>(&sprite)) {
        const Vec2 tile = tiled->tile();
        TextureCache::Art* art = textures_.get(sprite.asset(), tile.x * sx, tile.y * sy);
        // The other frames of its animation (a running belt) are made in the background, so
        // the frame that first shows one does not wait for it.
        forOtherFrames(object.get<Animator>(), sprite.asset(), [&](const std::string& frame) {
            textures_.prefetch(frame, tile.x * sx, tile.y * sy);
        });
        if (!art) return;
        const int across = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
        const int up = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
        if (across <= 0 || up <= 0 || static_cast<long>(across) * up > kMaxTiles) return;
        for (int j = 0; j < up; ++j) {
            const float ty0 = y0 + j * tile.y, ty1 = std::min(ty0 + tile.y, y1);
            for (int i = 0; i < across; ++i) {
                const float tx0 = x0 + i * tile.x, tx1 = std::min(tx0 + tile.x, x1);
                // A part tile at the far edge shows the matching part of the art.
                const float uEnd = (tx1 - tx0) / tile.x;
                const float a = sprite.flipX() ? uEnd : 0.0f;
                const float b = sprite.flipX() ? 0.0f : uEnd;
                drawRect(art, world, tx0, ty0, tx1, ty1, a, b, 0.0f, (ty1 - ty0) / tile.y, colour,
                         true);
            }
        }
        return;
    }
    const int width = static_cast<int>(std::lround(size.x * sx));
    const int height = static_cast<int>(std::lround(size.y * sy));
    if (!sprite.flipX() && uprightOnScreen(world) &&
        textures_.drawsInTiles(sprite.asset(), width, height)) {
        drawTiles(object, sprite.asset(), world, x0, y1, colour, width, height);
        return;
    }
    // Mirrored but otherwise upright (negative scale, flipX, a half turn about x or y): a
    // mirror-image texture drawn through the unmirrored matrix, still a plain copy.
    const Vec2 a(world[0].x, world[0].y), b(world[1].x, world[1].y);
    Mat4 unmirrored = world;
    int mirror = TextureCache::kNoMirror;
    float rx0 = x0, rx1 = x1, ry0 = y0, ry1 = y1;
    // A half turn (or a shrink through nothing both ways) that a sprite only passes while its
    // size is tweened or while it spins fast (a button spinning in as it grows) is sampled
    // turned, as the frames either side of it are: a mirror image of its size would be made
    // on the spot for that one frame.
    const bool passingHalfTurn = !sprite.flipX() && a.x < 0.0f && b.y < 0.0f && [&] {
        if (resizing(object)) return true;
        const std::optional<ZTurn> turn = zTurnOf(world);
        return turn && spinsFast(turnSinceLastFrame(object, turn->steps));
    }();
    if (!passingHalfTurn &&
        uprightOnScreen(
            glm::scale(world, Vec3(a.x < 0.0f ? -1.0f : 1.0f, b.y < 0.0f ? -1.0f : 1.0f, 1.0f)))) {
        if ((a.x < 0.0f) != sprite.flipX()) mirror |= TextureCache::kMirrorX;
        if (b.y < 0.0f) mirror |= TextureCache::kMirrorY;
        if (a.x < 0.0f) {
            unmirrored[0] = -unmirrored[0];
            rx0 = -x1;
            rx1 = -x0;
        }
        if (b.y < 0.0f) {
            unmirrored[1] = -unmirrored[1];
            ry0 = -y1;
            ry1 = -y0;
        }
        // Faded steadily: a raster with the fade in it, copied untinted.
        SDL_Color tint = colour;
        TextureCache::Art* art = nullptr;
        if (colour.a < 255 && softwareRenderer() &&
            (art = textures_.faded(sprite.asset(), size.x * sx, size.y * sy, mirror, colour.a)))
            tint.a = 255;
        else
            art = textures_.get(sprite.asset(), size.x * sx, size.y * sy, mirror);
        // The other frames of its animation are made with this one, not one by one as they
        // first show.
        forOtherFrames(object.get<Animator>(), sprite.asset(), [&](const std::string& frame) {
            textures_.get(frame, size.x * sx, size.y * sy, mirror);
        });
        if (!art) return;
        drawRect(art, unmirrored, rx0, ry0, rx1, ry1, 0.0f, 1.0f, 0.0f, 1.0f, tint);
        return;
    }
    // Turned about z (the axes still square to each other, not mirrored): a turned raster,
    // copied centred where the sprite's centre lands. Not while its size is tweened too (a
    // button wobbling as it pulses): every size it pauses at would get steps of its own, tens
    // of them, each used for a few frames; nor while it spins fast (a potato spinning into a
    // bucket), which would make a whole spin's steps to show each about once. Either is sampled
    // turned from its upright art instead.
    const std::optional<ZTurn> turn = sprite.flipX() ? std::nullopt : zTurnOf(world);
    std::optional<int> turning;  // steps since the last frame
    if (turn) {
        notedNow_.turns[object.id()] = turn->steps;
        turning = turnSinceLastFrame(object, turn->steps);
    }
    if (turn && !resizing(object) && !spinsFast(turning)) {
        TextureCache::Art* art =
            textures_.turned(sprite.asset(), size.x * turn->alongX * projection_.pixelsPerUnit,
                             size.y * turn->alongY * projection_.pixelsPerUnit, turn->steps);
        // A half turn is drawn as the upright art mirrored both ways: a sprite turning past a
        // quarter turn (a wheel, not a swaying plant) has it made ahead, so the frame it shows
        // does not make it.
        constexpr int kHalf = TextureCache::kTurnSteps / 2, kQuarter = TextureCache::kTurnSteps / 4;
        if (turning && *turning > 0 && std::abs(std::abs(turn->steps) - kHalf) <= kQuarter)
            textures_.prefetch(sprite.asset(), size.x * sx, size.y * sy,
                               TextureCache::kMirrorX | TextureCache::kMirrorY);
        if (art) {
            const int tw = art->width(), th = art->height();
            const glm::vec4 centre =
                world * glm::vec4((x0 + x1) / 2.0f, (y0 + y1) / 2.0f, 0.0f, 1.0f);
            const SDL_FPoint at = projection_.toScreen(Vec2(centre.x, centre.y));
            addCopy(art, {0, 0, tw, th},
                    {std::round(at.x - tw / 2.0f), std::round(at.y - th / 2.0f),
                     static_cast<float>(tw), static_cast<float>(th)},
                    colour);
            return;
        }
        // Else drawn as a quad below.
    }
    // Spinning fast (a button spinning in), its edges move tens of pixels a frame: the nearest
    // texel shows no different and costs a third. A picture that must not depend on timing
    // (a screenshot) is smooth all the same.
    const Filter filter =
        spinsFast(turning) && !textures_.patient() ? Filter::Nearest : Filter::Smooth;
    const Piece piece = drawPiece(sprite.asset(), size.x * sx, size.y * sy, world, x0, y0, x1, y1,
                                  u0, u1, colour, filter);
    if (piece == Piece::Drawn) return;
    TextureCache::Art* art = textures_.get(sprite.asset(), size.x * sx, size.y * sy);
    if (!art) return;
    if (piece == Piece::NotReady) {
        // For the frame or two its pixels take in the background, the art stands upright at
        // its place and size: turns start from upright, and filling it as triangles would
        // cost a frame several times over.
        Mat4 upright = glm::translate(Mat4(1.0f), Vec3(world[3]));
        upright = glm::scale(upright, Vec3(axisLength(world, 0), axisLength(world, 1), 1.0f));
        drawRect(art, upright, x0, y0, x1, y1, u0, u1, 0.0f, 1.0f, colour);
        return;
    }
    drawRect(art, world, x0, y0, x1, y1, u0, u1, 0.0f, 1.0f, colour);
}

SceneDrawer::Piece SceneDrawer::drawPiece(const std::string& asset, float drawnWidth,
                                          float drawnHeight, const Mat4& world, float x0, float y0,
                                          float x1, float y1, float u0, float u1, SDL_Color tint,
                                          Filter filter) {
    if (!softwareRenderer()) return Piece::Cannot;
    // Three corners on screen: the rectangle's bottom-left, and its ends along x and y.
    auto screen = [&](float x, float y) {
        const glm::vec4 w = world * glm::vec4(x, y, 0.0f, 1.0f);
        const SDL_FPoint p = projection_.toScreen(Vec2(w.x, w.y));
        return glm::dvec2(p.x, p.y);
    };
    const glm::dvec2 origin = screen(x0, y0), alongX = screen(x1, y0) - origin,
                     alongY = screen(x0, y1) - origin;
    const double det = alongX.x * alongY.y - alongY.x * alongX.y;
    if (!(std::abs(det) >= kEdgeOn)) return Piece::Drawn;  // seen edge-on: nothing shows
    // Its bounding box in whole pixels, cut to the window.
    const glm::dvec2 far = origin + alongX + alongY;
    const double left = std::min({origin.x, origin.x + alongX.x, origin.x + alongY.x, far.x});
    const double right = std::max({origin.x, origin.x + alongX.x, origin.x + alongY.x, far.x});
    const double top = std::min({origin.y, origin.y + alongX.y, origin.y + alongY.y, far.y});
    const double bottom = std::max({origin.y, origin.y + alongX.y, origin.y + alongY.y, far.y});
    if (!(left <= right && top <= bottom)) return Piece::Drawn;  // not finite: nothing shows
    // (Clamped before the cast: a runaway particle may be far beyond what an int holds.)
    auto pixel = [](double v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
    };
    const int bx0 = pixel(std::floor(left), viewWidth_), by0 = pixel(std::floor(top), viewHeight_);
    const int bx1 = pixel(std::ceil(right), viewWidth_);
    const int by1 = pixel(std::ceil(bottom), viewHeight_);
    if (bx0 >= bx1 || by0 >= by1) return Piece::Drawn;  // off screen

    const SDL_Surface* source = textures_.pixels(asset, drawnWidth, drawnHeight);
    if (!source) return Piece::NotReady;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) return Piece::Cannot;

    // Smooth pieces cost about three times as much as nearest-texel ones: a frame draws up to
    // a budget of them smooth (a row of wobbling buttons), the rest (ten plants starting to
    // sway at once) as the triangles would have.
    const long area = static_cast<long>(bx1 - bx0) * (by1 - by0);
    if (filter == Filter::Smooth) {
        if (area > smoothPixelsLeft_)
            filter = Filter::Nearest;
        else
            smoothPixelsLeft_ -= area;
    }

    // A screen point q is origin + s * alongX + t * alongY; the source is sampled at
    // u = (u0 + s (u1 - u0)) * width, v = (1 - t) * height (texture rows run top-down).
    const double du = (static_cast<double>(u1) - u0) * source->w, h = source->h;
    const double sPerX = alongY.y / det, sPerY = -alongY.x / det;
    const double tPerX = -alongX.y / det, tPerY = alongX.x / det;
    const double s0 = sPerX * (bx0 - origin.x) + sPerY * (by0 - origin.y);
    const double t0 = tPerX * (bx0 - origin.x) + tPerY * (by0 - origin.y);
    SourceMap map;
    map.u0 = static_cast<double>(u0) * source->w + s0 * du;
    map.uPerX = sPerX * du;
    map.uPerY = sPerY * du;
    map.v0 = (1.0 - t0) * h;
    map.vPerX = -tPerX * h;
    map.vPerY = -tPerY * h;
    const SDL_FRect target{static_cast<float>(bx0), static_cast<float>(by0),
                           static_cast<float>(bx1 - bx0), static_cast<float>(by1 - by0)};
    const PixelTint pieceTint{tint.r, tint.g, tint.b, tint.a};
    // Into the window's pixels when the frame is drawn, else through the atlas now.
    if (ownTarget_.surface) {
        Op op{static_cast<SDL_Texture*>(nullptr),
              SDL_Color{255, 255, 255, 255},
              {0, 0, bx1 - bx0, by1 - by0},
              target};
        op.piece = static_cast<int>(pieces_.size());
        pieces_.push_back({source, map, pieceTint, filter});
        ops_.push_back(op);
        return Piece::Drawn;
    }
    const auto place = atlas_ ? atlas_->place(bx1 - bx0, by1 - by0) : std::nullopt;
    if (!place) return Piece::Cannot;
    drawTransformed({static_cast<const std::uint32_t*>(source->pixels), source->w, source->h,
                     source->pitch / 4},
                    {place->pixels, place->rect.w, place->rect.h, place->stride}, map, pieceTint,
                    filter);
    addCopy(atlas_->texture(), place->rect, target, SDL_Color{255, 255, 255, 255});
    return Piece::Drawn;
}

void SceneDrawer::drawText(const GameObject& object, const Text& text) {
    if (text.text().empty() || text.colour().a == 0) return;
    const Mat4 world = object.worldMatrix();
    // Pixels per local unit along the object's y axis: the text is rasterised at that size.
    const float scale = axisLength(world, 1) * projection_.pixelsPerUnit;
    if (!(scale > 0.0f)) return;
    const glm::u8vec4 c = text.colour();
    SDL_Texture* texture = text_.get(text.text(), text.height() * scale, text.wrapWidth() * scale,
                                     text.align(), SDL_Color{c.r, c.g, c.b, 255});
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float w = tw / scale, h = th / scale;
    const float x0 = text.align() < 0 ? 0.0f : text.align() > 0 ? -w : -w / 2.0f;
    // The colour is in the texture; only a fade is left to the copy.
    drawRect(texture, world, x0, -h / 2.0f, x0 + w, h / 2.0f, 0.0f, 1.0f, 0.0f, 1.0f,
             SDL_Color{255, 255, 255, c.a});
}

void SceneDrawer::drawParticles(const ParticleSystem& system) {
    const auto& particles = system.particles();
    const ParticleSettings& s = system.settings();
    const float largest = std::max(s.sizeStart, s.sizeEnd) * projection_.pixelsPerUnit;
    if (particles.empty()) {
        // Waiting for its burst: its art is made in the background meanwhile, as the first
        // particles will ask for it.
        if (!s.texture.empty()) {
            textures_.prefetch(s.texture, largest, largest);
            if (softwareRenderer()) {
                const float born = s.sizeStart * projection_.pixelsPerUnit;
                textures_.prefetchPixels(s.texture, born, born);
            }
        }
        return;
    }
    // Without its texture a particle still shows, as a plain square of its colour.
    TextureCache::Art* art = textures_.get(s.texture, largest, largest);
    for (const auto& p : particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = (s.sizeStart + (s.sizeEnd - s.sizeStart) * t) / 2.0f;
        if (!(half > 0.0f)) continue;
        Mat4 place = glm::translate(Mat4(1.0f), Vec3(p.position, 0.0f));
        place = glm::rotate(place, glm::radians(p.spin * p.age), Vec3(0.0f, 0.0f, 1.0f));
        const SDL_Color colour = mix(s.colourStart, s.colourEnd, t, p.tint);
        const float pixels = 2.0f * half * projection_.pixelsPerUnit;
        // Small and short-lived, as the triangles drew them: the nearest texel is enough.
        if (art && drawPiece(s.texture, pixels, pixels, place, -half, -half, half, half, 0.0f, 1.0f,
                             colour, Filter::Nearest) == Piece::Drawn)
            continue;
        addQuad(place, -half, -half, half, half, 0.0f, 1.0f, 0.0f, 1.0f, colour);
    }
    flush(art);
}

}  // namespace spud::sdl
