// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/sdl/draw_backend.h"
#include "frontend/sdl/draw_plan.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/texture_cache.h"
#include "platform/core/math.h"

namespace spud {
class Engine;
class GameObject;
class Sprite;
class Text;
class ParticleSystem;
class Animator;
class TweenEngine;
}  // namespace spud

namespace spud::sdl {

// Turns the engine's scene state into a frame's list of planned draws, asking the art store
// for the art they take. It knows no backend but by its traits: every sprite, text and
// particle system of an active object in sorting order (ties in scene order), each sprite by
// one of the draw paths (DrawPath), each path one function below.
class FramePlanner {
  public:
    FramePlanner(TextureCache& textures, TextRenderer& text, DrawBackend& backend);

    // World to screen pixels for the current camera view.
    struct Projection {
        float left, top, pixelsPerUnit;
        SDL_FPoint toScreen(Vec2 world) const {
            return {(world.x - left) * pixelsPerUnit, (top - world.y) * pixelsPerUnit};
        }
    };
    // Starts a frame: the engine's drawables, the view, what the last frame noted.
    void begin(Engine& engine, const Projection& projection, int viewWidth, int viewHeight);
    // One planning round into `list` (the art it asks for is made between rounds).
    void plan(DrawList& list);
    // Gives the tiles planned without art theirs, except those that opaque copies drawn after
    // them hide wholly (never made) or that art being made in this frame may hide (asked for
    // in the next round, once that art is known).
    void resolveTiles(DrawList& list);
    // The whole pixels an opaque copy surely writes, when it is large enough to count.
    static std::optional<SDL_Rect> coverOf(const PlannedDraw& draw, int viewWidth, int viewHeight);
    // Whether a copy writes its pixels unblended (opaque art, unfaded).
    static bool opaqueCopy(const PlannedDraw& draw);

  private:
    struct Drawable {
        int order;
        enum class Kind { Sprite, Text, Particles } kind;
        const GameObject* object;
        const void* component;
        const Animator* animator = nullptr;  // a sprite's, if its object has one
        bool tiled = false;                  // a sprite's: a TiledSpriteRenderer
        std::size_t place = 0;               // in scene order
    };
    // One sprite as every path sees it.
    struct SpriteView {
        const GameObject& object;
        const Sprite& sprite;
        const Animator* animator;
        bool tiled;
        Mat4 world;
        Vec2 size;
        float x0, y0, x1, y1;  // its local rectangle
        SDL_Color colour;
        float sx, sy;                // pixels per local unit along its axes
        float u0, u1;                // flipX swaps them
        std::optional<int> turning;  // turn steps since the last frame, where turned then
    };

    void collect(Engine& engine);
    void planSprite(const Drawable& drawable);
    // The path a sprite starts on; its function may hand on to another.
    DrawPath choosePath(SpriteView& v);
    DrawPath planUnseen(SpriteView& v);
    DrawPath planTooLarge(SpriteView& v);
    DrawPath planTiled(SpriteView& v);
    DrawPath planBigArt(SpriteView& v);
    DrawPath planCopy(SpriteView& v);
    DrawPath planTurned(SpriteView& v);
    DrawPath planPiece(SpriteView& v);
    DrawPath planStandIn(SpriteView& v);
    DrawPath planQuad(SpriteView& v);
    DrawPath planPath(DrawPath path, SpriteView& v);
    // Whether a sprite drawn upright but for a mirror is only passing a half turn (a button
    // spinning in as it grows), to be sampled turned as the frames either side of it are.
    bool passingHalfTurn(const SpriteView& v) const;

    void planText(const GameObject& object, const Text& text);
    void planParticles(const ParticleSystem& system);
    // Whether the local rectangle through `world` lands wholly outside the window.
    bool offScreen(const Mat4& world, float x0, float y0, float x1, float y1) const;
    // Big SVG art, upright, its top-left corner at local (x0, y1): its tiles on screen, each
    // copied at its exact size.
    void planTiles(const GameObject& object, const Animator* animator, const std::string& asset,
                   const Mat4& world, float x0, float y1, SDL_Color colour, int width, int height);
    // Notes where tiled art is on screen; while it moves (a camera pan), asks in the
    // background for the tiles it will show soon, so they are not made in the frame they show.
    void prefetchTilesAhead(std::uint64_t objectId, const std::string& asset, int width, int height,
                            long left, long top);
    // A sprite growing or shrinking into place (a card popping up): the size it comes to rest
    // at is made in the background on the way, so it shows sharp as soon as it stops.
    void prefetchRestingSize(const SpriteView& v);
    bool resizing(const GameObject& object) const;
    // The steps the object, drawn turned by `turn` steps, has turned since the last frame (the
    // shorter way round); none when it was not drawn turned then.
    std::optional<int> turnSinceLastFrame(const GameObject& object, int turn) const;
    // A scaled copy reaching past the window is cut to the part on screen (source and target
    // alike), so the renderer never scales unseen pixels.
    void addCopy(DrawSource from, SDL_Rect source, SDL_FRect target, SDL_Color colour,
                 int flip = 0);
    // Adds the quad of local rectangle (x0,y0)-(x1,y1) with texture coordinates u0..u1, v0..v1
    // (v0 at the bottom edge) through `world`.
    void addQuad(const Mat4& world, float x0, float y0, float x1, float y1, float u0, float u1,
                 float v0, float v1, SDL_Color colour);
    void flush(DrawSource from);
    // Draws `asset` over the local rectangle through `world` (any turn, mirror or shear; u0 > u1
    // mirrors it) with our own sampler, tinted by `tint`: far cheaper than its triangles with
    // the software renderer. NotReady while its pixels are made in the background; Cannot
    // where the backend takes no pieces or has no room: draw it as a quad then.
    enum class Piece { Drawn, NotReady, Cannot };
    Piece addPiece(const std::string& asset, float drawnWidth, float drawnHeight, const Mat4& world,
                   float x0, float y0, float x1, float y1, float u0, float u1, SDL_Color tint,
                   Filter filter);
    // Draws the local rectangle through `world`: as a plain (maybe scaled) copy when it stays
    // upright on screen (or mirrored only, with `flip`), else as a general quad. Seamless
    // copies (tiles) snap their edges to whole pixels so neighbours meet.
    void addRect(DrawSource from, const Mat4& world, float x0, float y0, float x1, float y1,
                 float u0, float u1, float v0, float v1, SDL_Color colour, bool seamless = false,
                 int flip = 0);

    TextureCache& textures_;
    TextRenderer& text_;
    DrawBackend& backend_;
    BackendTraits traits_;
    DrawList* list_ = nullptr;        // the round being planned
    DrawPath path_ = DrawPath::Copy;  // of the sprite being planned, for its draws
    Projection projection_{};
    const TweenEngine* tweens_ = nullptr;  // this frame's
    int viewWidth_ = 0, viewHeight_ = 0;
    std::vector<Drawable> drawables_;
    std::size_t pendingVertex_ = 0, pendingIndex_ = 0;  // start of the quads not yet flushed
    long smoothPixelsLeft_ = 0;                         // of this round's budget for smooth pieces
    // Tiles planned before their art is made: their draw, and which tile of which art.
    struct PendingTile {
        std::size_t draw;
        const std::string* asset;
        int width, height, column, row;
    };
    std::vector<PendingTile> pendingTiles_;
    // resolveTiles()'s rectangles, kept so a frame allocates none.
    std::vector<SDL_Rect> tileLater_, tileUnknown_, tileCovering_;
    // What was noted of the objects drawn, by object, in the engine's last frame (when it was
    // drawn) and in this one: the turns of those drawn turned, and where tiled art's top-left
    // corner was on screen.
    struct FrameNotes {
        std::unordered_map<std::uint64_t, int> turns;
        std::unordered_map<std::uint64_t, std::pair<long, long>> tileOrigins;
    };
    FrameNotes notedBefore_, notedNow_;
    long drawnFrame_ = -2;
    std::set<std::string> tooLarge_;  // art refused for its drawn size, reported once
};

}  // namespace spud::sdl
