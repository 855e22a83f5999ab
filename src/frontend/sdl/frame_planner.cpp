// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/frame_planner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <optional>

#include "frontend/sdl/screen_cover.h"
#include "frontend/sdl/tuning.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace spud::sdl {

namespace {
using namespace tuning;  // NOLINT: the drawer's own numbers

// Text textures are named apart from the art store's pictures.
constexpr std::uint64_t kTextIds = std::uint64_t{1} << 63;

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
// How a piece's pixels map onto the screen: a screen point q is origin + s * alongX +
// t * alongY; the source is sampled at u = (u0 + s (u1 - u0)) * width, v = (1 - t) * height
// (texture rows run top-down), from the piece's top-left pixel (bx0, by0) on.
SourceMap pieceMap(const SDL_Surface& source, glm::dvec2 origin, glm::dvec2 alongX,
                   glm::dvec2 alongY, int bx0, int by0, float u0, float u1) {
    const double det = alongX.x * alongY.y - alongY.x * alongX.y;
    const double du = (static_cast<double>(u1) - u0) * source.w, h = source.h;
    const double sPerX = alongY.y / det, sPerY = -alongY.x / det;
    const double tPerX = -alongX.y / det, tPerY = alongX.x / det;
    const double s0 = sPerX * (bx0 - origin.x) + sPerY * (by0 - origin.y);
    const double t0 = tPerX * (bx0 - origin.x) + tPerY * (by0 - origin.y);
    SourceMap map;
    map.u0 = static_cast<double>(u0) * source.w + s0 * du;
    map.uPerX = sPerX * du;
    map.uPerY = sPerY * du;
    map.v0 = (1.0 - t0) * h;
    map.vPerX = -tPerX * h;
    map.vPerY = -tPerY * h;
    return map;
}
}  // namespace

FramePlanner::FramePlanner(TextureCache& textures, TextRenderer& text, DrawBackend& backend)
    : textures_(textures), text_(text), backend_(backend), traits_(backend.traits()) {}

void FramePlanner::begin(Engine& engine, const Projection& projection, int viewWidth,
                         int viewHeight) {
    projection_ = projection;
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    tweens_ = &engine.tweens();
    // Turns are compared across frames that follow each other (screenshots skip frames).
    if (engine.frame() == drawnFrame_ + 1)
        std::swap(notedBefore_, notedNow_);
    else
        notedBefore_ = {};
    notedNow_.turns.clear();
    notedNow_.tileOrigins.clear();
    drawnFrame_ = engine.frame();
    collect(engine);
}

void FramePlanner::plan(DrawList& list) {
    list_ = &list;
    list.clear();
    pendingTiles_.clear();
    pendingVertex_ = pendingIndex_ = 0;
    backend_.beginPlanning();
    smoothPixelsLeft_ = kSmoothPiecePixels;
    for (const Drawable& d : drawables_) {
        switch (d.kind) {
            case Drawable::Kind::Sprite:
                planSprite(d);
                break;
            case Drawable::Kind::Text:
                path_ = DrawPath::Copy;
                planText(*d.object, *static_cast<const Text*>(d.component));
                break;
            case Drawable::Kind::Particles:
                path_ = DrawPath::Piece;
                planParticles(*static_cast<const ParticleSystem*>(d.component));
                break;
        }
    }
    backend_.endPlanning();
}

void FramePlanner::collect(Engine& engine) {
    drawables_.clear();
    for (const GameObject* object : engine.scene().objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        // One look at each component: the first of each kind counts (a plain sprite before a
        // tiled one), as spriteOf() and get() choose them.
        const Sprite *plain = nullptr, *tiled = nullptr;
        const Text* text = nullptr;
        const ParticleSystem* system = nullptr;
        const Animator* animator = nullptr;
        for (const auto& c : object->components()) {
            if (c->removalPending()) continue;
            const Component* component = c.get();
            switch (component->drawRole()) {
                case Component::DrawRole::Sprite:
                    if (!plain) plain = static_cast<const Sprite*>(component);
                    break;
                case Component::DrawRole::TiledSprite:
                    if (!tiled) tiled = static_cast<const Sprite*>(component);
                    break;
                case Component::DrawRole::Text:
                    if (!text) text = static_cast<const Text*>(component);
                    break;
                case Component::DrawRole::Particles:
                    if (!system) system = static_cast<const ParticleSystem*>(component);
                    break;
                case Component::DrawRole::Animator:
                    if (!animator) animator = static_cast<const Animator*>(component);
                    break;
                case Component::DrawRole::None:
                    break;
            }
        }
        if (const Sprite* sprite = plain ? plain : tiled)
            drawables_.push_back(
                {sprite->sortingOrder(), Drawable::Kind::Sprite, object, sprite, animator, !plain});
        if (text) drawables_.push_back({text->sortingOrder(), Drawable::Kind::Text, object, text});
        if (system)
            drawables_.push_back(
                {system->sortingOrder(), Drawable::Kind::Particles, object, system});
    }
    // Ties in scene order, which is the collection order (a stable sort, without the buffer
    // std::stable_sort takes each time).
    for (std::size_t i = 0; i < drawables_.size(); ++i) drawables_[i].place = i;
    std::sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
        return a.order != b.order ? a.order < b.order : a.place < b.place;
    });
}

void FramePlanner::addQuad(const Mat4& world, float x0, float y0, float x1, float y1, float u0,
                           float u1, float v0, float v1, SDL_Color colour) {
    const int base = static_cast<int>(list_->vertices.size() - pendingVertex_);
    auto corner = [&](float x, float y, float u, float v) {
        const glm::vec4 w = world * glm::vec4(x, y, 0.0f, 1.0f);
        list_->vertices.push_back({projection_.toScreen(Vec2(w.x, w.y)), colour, {u, v}});
    };
    // Texture rows run top-down, so the bottom edge takes the larger v.
    corner(x0, y0, u0, 1.0f - v0);
    corner(x1, y0, u1, 1.0f - v0);
    corner(x1, y1, u1, 1.0f - v1);
    corner(x0, y1, u0, 1.0f - v1);
    list_->indices.insert(list_->indices.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
}

void FramePlanner::flush(DrawSource from) {
    if (list_->indices.size() > pendingIndex_) {
        Uint8 alpha = 255;
        for (std::size_t i = pendingVertex_; i < list_->vertices.size(); ++i)
            alpha = std::min(alpha, list_->vertices[i].color.a);
        // SDL fills the triangles, so they need a texture (or none: plain colour).
        // The backend fills the triangles, so they need a texture (or none: plain colour).
        PlannedDraw op{from, SDL_Color{255, 255, 255, alpha}, {}, {}};
        op.path = path_;
        op.firstVertex = static_cast<int>(pendingVertex_);
        op.vertexCount = static_cast<int>(list_->vertices.size() - pendingVertex_);
        op.firstIndex = static_cast<int>(pendingIndex_);
        op.indexCount = static_cast<int>(list_->indices.size() - pendingIndex_);
        list_->draws.push_back(op);
    }
    pendingVertex_ = list_->vertices.size();
    pendingIndex_ = list_->indices.size();
}

bool FramePlanner::opaqueCopy(const PlannedDraw& op) {
    if (op.indexCount > 0 || op.colour.a < 255 || op.angle != 0.0) return false;
    if (op.from.art) return op.from.art->solid();
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return op.from.texture && SDL_GetTextureBlendMode(op.from.texture, &mode) == 0 &&
           mode == SDL_BLENDMODE_NONE;
}

void FramePlanner::addCopy(DrawSource from, SDL_Rect source, SDL_FRect target, SDL_Color colour,
                           int flip) {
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
    PlannedDraw draw{from, colour, source, target};
    draw.flip = flip;
    draw.path = path_;
    list_->draws.push_back(draw);
}

std::optional<SDL_Rect> FramePlanner::coverOf(const PlannedDraw& op, int viewWidth,
                                              int viewHeight) {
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
    const long minArea = static_cast<long>(viewWidth) * viewHeight / kMinCoverShare;
    if (x1 <= x0 || y1 <= y0 || static_cast<long>(x1 - x0) * (y1 - y0) < minArea)
        return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void FramePlanner::resolveTiles(DrawList& list) {
    list_ = &list;
    if (pendingTiles_.empty()) return;
    // From the last op back: the covers of the opaque copies after each waiting tile, and the
    // places of tiles after it whose art is being made this frame (which may turn out opaque).
    std::vector<SDL_Rect>& later = tileLater_;
    std::vector<SDL_Rect>& unknown = tileUnknown_;
    std::vector<SDL_Rect>& covering = tileCovering_;
    later.clear();
    unknown.clear();
    std::size_t next = pendingTiles_.size();
    for (std::size_t index = list_->draws.size(); index-- > 0;) {
        PlannedDraw& op = list_->draws[index];
        if (next > 0 && pendingTiles_[next - 1].draw == index) {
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
            op.from = DrawSource(art);
        }
        if (const std::optional<SDL_Rect> cover = coverOf(op, viewWidth_, viewHeight_))
            later.push_back(*cover);
    }
    // Tiles left without art are not drawn in this frame.
    list_->draws.erase(std::remove_if(list_->draws.begin(), list_->draws.end(),
                                      [](const PlannedDraw& op) {
                                          return !op.from.art && !op.from.texture &&
                                                 op.indexCount == 0 && op.piece < 0;
                                      }),
                       list_->draws.end());
    pendingTiles_.clear();
}

void FramePlanner::addRect(DrawSource from, const Mat4& world, float x0, float y0, float x1,
                           float y1, float u0, float u1, float v0, float v1, SDL_Color colour,
                           bool seamless, int flip) {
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
    addCopy(from, source, target, colour, flip);
}

void FramePlanner::planTiles(const GameObject& object, const Animator* animator,
                             const std::string& asset, const Mat4& world, float x0, float y1,
                             SDL_Color colour, int width, int height) {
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
            const std::size_t before = list_->draws.size();
            addCopy(art, {0, 0, w, h},
                    {static_cast<float>(left + c * size), static_cast<float>(top + r * size),
                     static_cast<float>(w), static_cast<float>(h)},
                    colour);
            if (!art && list_->draws.size() > before)
                pendingTiles_.push_back({before, &asset, width, height, column, row});
        }
    }
}

void FramePlanner::prefetchTilesAhead(std::uint64_t objectId, const std::string& asset, int width,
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

bool FramePlanner::offScreen(const Mat4& world, float x0, float y0, float x1, float y1) const {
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

bool FramePlanner::resizing(const GameObject& object) const {
    return tweens_ && tweens_->resizing(object);
}

std::optional<int> FramePlanner::turnSinceLastFrame(const GameObject& object, int turn) const {
    const auto before = notedBefore_.turns.find(object.id());
    if (before == notedBefore_.turns.end()) return std::nullopt;
    // The shorter way round from the last frame's turn.
    constexpr int kFull = TextureCache::kTurnSteps;
    const int change = ((turn - before->second) % kFull + kFull) % kFull;
    return std::min(change, kFull - change);
}

void FramePlanner::prefetchRestingSize(const SpriteView& v) {
    const GameObject& object = v.object;
    const Sprite& sprite = v.sprite;
    if (!tweens_ || v.tiled) return;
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
    textures_.prefetch(sprite.asset(), width, height, sprite.flipX() ? kMirrorX : kNoMirror);
}

void FramePlanner::planSprite(const Drawable& drawable) {
    const GameObject& object = *drawable.object;
    const Sprite& sprite = *static_cast<const Sprite*>(drawable.component);
    if (sprite.asset().empty()) return;
    const Mat4 world = object.worldMatrix();
    const Vec2 size = sprite.size();
    const float x0 = -sprite.pivot().x * size.x, y0 = -sprite.pivot().y * size.y;
    const float u0 = sprite.flipX() ? 1.0f : 0.0f;
    SpriteView v{object,
                 sprite,
                 drawable.animator,
                 drawable.tiled,
                 world,
                 size,
                 x0,
                 y0,
                 x0 + size.x,
                 y0 + size.y,
                 SDL_Color{255, 255, 255, channel(std::min(sprite.alpha(), 1.0f) * 255.0f)},
                 axisLength(world, 0) * projection_.pixelsPerUnit,
                 axisLength(world, 1) * projection_.pixelsPerUnit,
                 u0,
                 1.0f - u0,
                 std::nullopt};
    for (DrawPath path = choosePath(v); path != DrawPath::Done;) {
        path_ = path;
        path = planPath(path, v);
    }
}

DrawPath FramePlanner::planPath(DrawPath path, SpriteView& v) {
    switch (path) {
        case DrawPath::Unseen:
            return planUnseen(v);
        case DrawPath::TooLarge:
            return planTooLarge(v);
        case DrawPath::Tiled:
            return planTiled(v);
        case DrawPath::BigArt:
            return planBigArt(v);
        case DrawPath::Copy:
            return planCopy(v);
        case DrawPath::Turned:
            return planTurned(v);
        case DrawPath::Piece:
            return planPiece(v);
        case DrawPath::StandIn:
            return planStandIn(v);
        case DrawPath::Quad:
            return planQuad(v);
        case DrawPath::Done:
            break;
    }
    return DrawPath::Done;
}

DrawPath FramePlanner::choosePath(SpriteView& v) {
    if (v.sprite.alpha() <= 0.0f || offScreen(v.world, v.x0, v.y0, v.x1, v.y1))
        return DrawPath::Unseen;
    if (!(v.size.x * v.sx <= kMaxDrawnPixels && v.size.y * v.sy <= kMaxDrawnPixels))
        return DrawPath::TooLarge;
    prefetchRestingSize(v);
    if (v.tiled) return DrawPath::Tiled;
    const int width = static_cast<int>(std::lround(v.size.x * v.sx));
    const int height = static_cast<int>(std::lround(v.size.y * v.sy));
    if (!v.sprite.flipX() && uprightOnScreen(v.world) &&
        textures_.drawsInTiles(v.sprite.asset(), width, height))
        return DrawPath::BigArt;
    // Mirrored but otherwise upright (negative scale, flipX, a half turn about x or y): still
    // a plain copy.
    const Vec2 a(v.world[0].x, v.world[0].y), b(v.world[1].x, v.world[1].y);
    if (!passingHalfTurn(v) &&
        uprightOnScreen(
            glm::scale(v.world, Vec3(a.x < 0.0f ? -1.0f : 1.0f, b.y < 0.0f ? -1.0f : 1.0f, 1.0f))))
        return DrawPath::Copy;
    // Turned about z (the axes still square to each other, not mirrored): a turned raster,
    // copied centred where the sprite's centre lands. Not while its size is tweened too (a
    // button wobbling as it pulses): every size it pauses at would get steps of its own, tens
    // of them, each used for a few frames; nor while it spins fast (a potato spinning into a
    // bucket), which would make a whole spin's steps to show each about once. Either is sampled
    // turned from its upright art instead.
    const std::optional<ZTurn> turn = v.sprite.flipX() ? std::nullopt : zTurnOf(v.world);
    if (turn) {
        notedNow_.turns[v.object.id()] = turn->steps;
        v.turning = turnSinceLastFrame(v.object, turn->steps);
    }
    // Where the backend turns copies itself, any turn about z is one.
    if (turn && (!traits_.turnedRasters || (!resizing(v.object) && !spinsFast(v.turning))))
        return DrawPath::Turned;
    return DrawPath::Piece;
}

bool FramePlanner::passingHalfTurn(const SpriteView& v) const {
    // A half turn (or a shrink through nothing both ways) that a sprite only passes while its
    // size is tweened or while it spins fast (a button spinning in as it grows) is sampled
    // turned, as the frames either side of it are: a mirror image of its size would be made
    // on the spot for that one frame.
    if (v.sprite.flipX() || !(v.world[0].x < 0.0f) || !(v.world[1].y < 0.0f)) return false;
    if (resizing(v.object)) return true;
    const std::optional<ZTurn> turn = zTurnOf(v.world);
    return turn && spinsFast(turnSinceLastFrame(v.object, turn->steps));
}

DrawPath FramePlanner::planUnseen(SpriteView& v) {
    // Not rasterised now (off screen, or faded out wholly, as a hint waiting to fade in);
    // made in the background, so it is ready when it shows.
    const Sprite& sprite = v.sprite;
    const float w = v.size.x * v.sx, h = v.size.y * v.sy;
    const int mirror =
        traits_.mirroredRasters && (v.world[0].x < 0.0f) != sprite.flipX() ? kMirrorX : 0;
    if (v.tiled || textures_.drawsInTiles(sprite.asset(), static_cast<int>(w), static_cast<int>(h)))
        return DrawPath::Done;
    textures_.prefetch(sprite.asset(), w, h, mirror);
    // Waiting turned (a shovel about to lean in): its turn too.
    if (traits_.turnedRasters) {
        if (const std::optional<ZTurn> turn =
                sprite.flipX() || resizing(v.object) || uprightOnScreen(v.world) ? std::nullopt
                                                                                 : zTurnOf(v.world))
            textures_.prefetchTurned(
                sprite.asset(), v.size.x * turn->alongX * projection_.pixelsPerUnit,
                v.size.y * turn->alongY * projection_.pixelsPerUnit, turn->steps);
    }
    forOtherFrames(v.animator, sprite.asset(),
                   [&](const std::string& frame) { textures_.prefetch(frame, w, h, mirror); });
    return DrawPath::Done;
}

DrawPath FramePlanner::planTooLarge(SpriteView& v) {
    if (tooLarge_.insert(v.sprite.asset()).second)
        std::cerr << "spudline: \"" << v.object.name() << "\" is drawn "
                  << std::lround(std::min(v.size.x * v.sx, 1e12f)) << "x"
                  << std::lround(std::min(v.size.y * v.sy, 1e12f)) << " pixels, more than "
                  << kMaxDrawnPixels << " on a side; its art \"assets/" << v.sprite.asset()
                  << "\" is not drawn at that size\n";
    return DrawPath::Done;
}

DrawPath FramePlanner::planTiled(SpriteView& v) {
    const Sprite& sprite = v.sprite;
    const Vec2 tile = static_cast<const TiledSpriteRenderer&>(sprite).tile();
    TextureCache::Art* art = textures_.get(sprite.asset(), tile.x * v.sx, tile.y * v.sy);
    // The other frames of its animation (a running belt) are made in the background, so
    // the frame that first shows one does not wait for it.
    forOtherFrames(v.animator, sprite.asset(), [&](const std::string& frame) {
        textures_.prefetch(frame, tile.x * v.sx, tile.y * v.sy);
    });
    if (!art) return DrawPath::Done;
    const int across = static_cast<int>(std::ceil(v.size.x / tile.x - 1e-4f));
    const int up = static_cast<int>(std::ceil(v.size.y / tile.y - 1e-4f));
    if (across <= 0 || up <= 0 || static_cast<long>(across) * up > kMaxTiles) return DrawPath::Done;
    for (int j = 0; j < up; ++j) {
        const float ty0 = v.y0 + j * tile.y, ty1 = std::min(ty0 + tile.y, v.y1);
        for (int i = 0; i < across; ++i) {
            const float tx0 = v.x0 + i * tile.x, tx1 = std::min(tx0 + tile.x, v.x1);
            // A part tile at the far edge shows the matching part of the art.
            const float uEnd = (tx1 - tx0) / tile.x;
            const float a = sprite.flipX() ? uEnd : 0.0f;
            const float b = sprite.flipX() ? 0.0f : uEnd;
            addRect(art, v.world, tx0, ty0, tx1, ty1, a, b, 0.0f, (ty1 - ty0) / tile.y, v.colour,
                    true);
        }
    }
    return DrawPath::Done;
}

DrawPath FramePlanner::planBigArt(SpriteView& v) {
    planTiles(v.object, v.animator, v.sprite.asset(), v.world, v.x0, v.y1, v.colour,
              static_cast<int>(std::lround(v.size.x * v.sx)),
              static_cast<int>(std::lround(v.size.y * v.sy)));
    return DrawPath::Done;
}

DrawPath FramePlanner::planCopy(SpriteView& v) {
    // A mirror-image raster drawn through the unmirrored matrix, or (where the backend keeps
    // no mirror images) the upright raster copied flipped.
    const Sprite& sprite = v.sprite;
    const Vec2 a(v.world[0].x, v.world[0].y), b(v.world[1].x, v.world[1].y);
    Mat4 unmirrored = v.world;
    int mirror = kNoMirror;
    float rx0 = v.x0, rx1 = v.x1, ry0 = v.y0, ry1 = v.y1;
    if ((a.x < 0.0f) != sprite.flipX()) mirror |= kMirrorX;
    if (b.y < 0.0f) mirror |= kMirrorY;
    if (a.x < 0.0f) {
        unmirrored[0] = -unmirrored[0];
        rx0 = -v.x1;
        rx1 = -v.x0;
    }
    if (b.y < 0.0f) {
        unmirrored[1] = -unmirrored[1];
        ry0 = -v.y1;
        ry1 = -v.y0;
    }
    int flip = 0;
    if (!traits_.mirroredRasters) {
        flip = (mirror & kMirrorX ? SDL_FLIP_HORIZONTAL : 0) |
               (mirror & kMirrorY ? SDL_FLIP_VERTICAL : 0);
        mirror = kNoMirror;
    }
    const float w = v.size.x * v.sx, h = v.size.y * v.sy;
    // Faded steadily: a raster with the fade in it, copied untinted.
    SDL_Color tint = v.colour;
    TextureCache::Art* art = nullptr;
    if (v.colour.a < 255 && traits_.fadedRasters &&
        (art = textures_.faded(sprite.asset(), w, h, mirror, v.colour.a)))
        tint.a = 255;
    else
        art = textures_.get(sprite.asset(), w, h, mirror);
    // The other frames of its animation are made with this one, not one by one as they
    // first show.
    forOtherFrames(v.animator, sprite.asset(),
                   [&](const std::string& frame) { textures_.get(frame, w, h, mirror); });
    if (!art) return DrawPath::Done;
    addRect(art, unmirrored, rx0, ry0, rx1, ry1, 0.0f, 1.0f, 0.0f, 1.0f, tint, false, flip);
    return DrawPath::Done;
}

DrawPath FramePlanner::planTurned(SpriteView& v) {
    const Sprite& sprite = v.sprite;
    const ZTurn turn = *zTurnOf(v.world);
    const glm::vec4 centre =
        v.world * glm::vec4((v.x0 + v.x1) / 2.0f, (v.y0 + v.y1) / 2.0f, 0.0f, 1.0f);
    const SDL_FPoint at = projection_.toScreen(Vec2(centre.x, centre.y));
    if (!traits_.turnedRasters) {
        // The upright raster, turned as it is copied.
        const float w = v.size.x * turn.alongX * projection_.pixelsPerUnit;
        const float h = v.size.y * turn.alongY * projection_.pixelsPerUnit;
        TextureCache::Art* art = textures_.get(sprite.asset(), w, h);
        if (!art) return DrawPath::Done;
        PlannedDraw draw{art,
                         v.colour,
                         {0, 0, art->width(), art->height()},
                         {at.x - w / 2.0f, at.y - h / 2.0f, w, h}};
        draw.angle = -static_cast<double>(turn.steps) * 360.0 / TextureCache::kTurnSteps;
        draw.path = DrawPath::Turned;
        list_->draws.push_back(draw);
        return DrawPath::Done;
    }
    TextureCache::Art* art =
        textures_.turned(sprite.asset(), v.size.x * turn.alongX * projection_.pixelsPerUnit,
                         v.size.y * turn.alongY * projection_.pixelsPerUnit, turn.steps);
    // A half turn is drawn as the upright art mirrored both ways: a sprite turning past a
    // quarter turn (a wheel, not a swaying plant) has it made ahead, so the frame it shows
    // does not make it.
    constexpr int kHalf = TextureCache::kTurnSteps / 2, kQuarter = TextureCache::kTurnSteps / 4;
    if (v.turning && *v.turning > 0 && std::abs(std::abs(turn.steps) - kHalf) <= kQuarter)
        textures_.prefetch(sprite.asset(), v.size.x * v.sx, v.size.y * v.sy, kMirrorX | kMirrorY);
    if (!art) return DrawPath::Piece;
    const int tw = art->width(), th = art->height();
    addCopy(art, {0, 0, tw, th},
            {std::round(at.x - tw / 2.0f), std::round(at.y - th / 2.0f), static_cast<float>(tw),
             static_cast<float>(th)},
            v.colour);
    return DrawPath::Done;
}

DrawPath FramePlanner::planPiece(SpriteView& v) {
    // Spinning fast (a button spinning in), its edges move tens of pixels a frame: the nearest
    // texel shows no different and costs a third. A picture that must not depend on timing
    // (a screenshot) is smooth all the same.
    const Filter filter =
        spinsFast(v.turning) && !textures_.patient() ? Filter::Nearest : Filter::Smooth;
    const Piece piece = addPiece(v.sprite.asset(), v.size.x * v.sx, v.size.y * v.sy, v.world, v.x0,
                                 v.y0, v.x1, v.y1, v.u0, v.u1, v.colour, filter);
    if (piece == Piece::Drawn) return DrawPath::Done;
    return piece == Piece::NotReady ? DrawPath::StandIn : DrawPath::Quad;
}

DrawPath FramePlanner::planStandIn(SpriteView& v) {
    // For the frame or two its pixels take in the background, the art stands upright at its
    // place and size: turns start from upright, and filling it as triangles would cost a
    // frame several times over.
    TextureCache::Art* art = textures_.get(v.sprite.asset(), v.size.x * v.sx, v.size.y * v.sy);
    if (!art) return DrawPath::Done;
    Mat4 upright = glm::translate(Mat4(1.0f), Vec3(v.world[3]));
    upright = glm::scale(upright, Vec3(axisLength(v.world, 0), axisLength(v.world, 1), 1.0f));
    addRect(art, upright, v.x0, v.y0, v.x1, v.y1, v.u0, v.u1, 0.0f, 1.0f, v.colour);
    return DrawPath::Done;
}

DrawPath FramePlanner::planQuad(SpriteView& v) {
    TextureCache::Art* art = textures_.get(v.sprite.asset(), v.size.x * v.sx, v.size.y * v.sy);
    if (!art) return DrawPath::Done;
    addRect(art, v.world, v.x0, v.y0, v.x1, v.y1, v.u0, v.u1, 0.0f, 1.0f, v.colour);
    return DrawPath::Done;
}

FramePlanner::Piece FramePlanner::addPiece(const std::string& asset, float drawnWidth,
                                           float drawnHeight, const Mat4& world, float x0, float y0,
                                           float x1, float y1, float u0, float u1, SDL_Color tint,
                                           Filter filter) {
    if (!traits_.pieces) return Piece::Cannot;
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

    std::uint64_t sourceId = 0;
    const SDL_Surface* source = textures_.pixels(asset, drawnWidth, drawnHeight, &sourceId);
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

    const SourceMap map = pieceMap(*source, origin, alongX, alongY, bx0, by0, u0, u1);
    const SDL_FRect target{static_cast<float>(bx0), static_cast<float>(by0),
                           static_cast<float>(bx1 - bx0), static_cast<float>(by1 - by0)};
    const PixelTint pieceTint{tint.r, tint.g, tint.b, tint.a};
    // Into the window's pixels when the frame is drawn, else through the atlas now.
    const PieceJob job{source, sourceId, map, pieceTint, filter};
    const PieceSlot slot = backend_.placePiece(job, bx1 - bx0, by1 - by0);
    switch (slot.kind) {
        case PieceSlot::Kind::Direct: {
            // Sampled into the window's pixels when the frame is drawn.
            PlannedDraw op{
                DrawSource(), SDL_Color{255, 255, 255, 255}, {0, 0, bx1 - bx0, by1 - by0}, target};
            op.piece = static_cast<int>(list_->pieces.size());
            op.path = path_;
            list_->pieces.push_back(job);
            list_->draws.push_back(op);
            return Piece::Drawn;
        }
        case PieceSlot::Kind::Texture:
            // Sampled already into a texture whose pixels change within the frame (no id).
            addCopy(DrawSource(slot.texture, 0), slot.rect, target, SDL_Color{255, 255, 255, 255});
            return Piece::Drawn;
        case PieceSlot::Kind::Cannot:
            break;
    }
    return Piece::Cannot;
}

void FramePlanner::planText(const GameObject& object, const Text& text) {
    if (text.text().empty() || text.colour().a == 0) return;
    const Mat4 world = object.worldMatrix();
    // Pixels per local unit along the object's y axis: the text is rasterised at that size.
    const float scale = axisLength(world, 1) * projection_.pixelsPerUnit;
    if (!(scale > 0.0f)) return;
    const glm::u8vec4 c = text.colour();
    const TextRenderer::Named named =
        text_.getNamed(text.text(), text.height() * scale, text.wrapWidth() * scale, text.align(),
                       SDL_Color{c.r, c.g, c.b, 255});
    SDL_Texture* texture = named.texture;
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float w = tw / scale, h = th / scale;
    const float x0 = text.align() < 0 ? 0.0f : text.align() > 0 ? -w : -w / 2.0f;
    // The colour is in the texture; only a fade is left to the copy.
    addRect(DrawSource(texture, named.id | kTextIds), world, x0, -h / 2.0f, x0 + w, h / 2.0f, 0.0f,
            1.0f, 0.0f, 1.0f, SDL_Color{255, 255, 255, c.a});
}

void FramePlanner::planParticles(const ParticleSystem& system) {
    const auto& particles = system.particles();
    const ParticleSettings& s = system.settings();
    const float largest = std::max(s.sizeStart, s.sizeEnd) * projection_.pixelsPerUnit;
    if (particles.empty()) {
        // Waiting for its burst: its art is made in the background meanwhile, as the first
        // particles will ask for it.
        if (!s.texture.empty()) {
            textures_.prefetch(s.texture, largest, largest);
            if (traits_.pieces) {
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
        if (art && addPiece(s.texture, pixels, pixels, place, -half, -half, half, half, 0.0f, 1.0f,
                            colour, Filter::Nearest) == Piece::Drawn)
            continue;
        addQuad(place, -half, -half, half, half, 0.0f, 1.0f, 0.0f, 1.0f, colour);
    }
    flush(art);
}

}  // namespace spud::sdl
