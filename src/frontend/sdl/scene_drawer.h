// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/sdl/software/frame_atlas.h"
#include "frontend/sdl/software/own_copy.h"
#include "frontend/sdl/pixel_work.h"
#include "frontend/sdl/software/stretch_scratch.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/texture_cache.h"
#include "platform/core/math.h"
#include "platform/render/pixel_transform.h"

namespace spud {
class Engine;
class GameObject;
class Sprite;
class Animator;
class TiledSpriteRenderer;
class Text;
class ParticleSystem;
class TweenEngine;
}  // namespace spud

namespace spud::sdl {

// Draws the engine's scene state: background, then every active sprite, text and particle
// system in sorting order (ties in scene order). Sprites and texts are affine quads through
// their object's full world matrix, so turning about x or y and negative scale show. A frame is
// first planned as a list of copies and quads, so that the clear can skip what opaque copies
// will cover, then drawn.
class SceneDrawer {
  public:
    SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& dataDir);
    // Clears to the camera's background and draws the scene (no present). `settled`: the
    // picture depends on the game state alone, never on how far background work has got.
    void draw(Engine& engine, bool settled = false);
    const TextureCache& textures() const { return textures_; }
    TextureCache& textures() { return textures_; }
    // What the last frame wrote, by kind of pixel work.
    const PixelWork& pixelWork() const { return work_; }

  private:
    // World to screen pixels for the current camera view.
    struct Projection {
        float left, top, pixelsPerUnit;
        SDL_FPoint toScreen(Vec2 world) const {
            return {(world.x - left) * pixelsPerUnit, (top - world.y) * pixelsPerUnit};
        }
    };
    struct Drawable {
        int order;
        enum class Kind { Sprite, Text, Particles } kind;
        const GameObject* object;
        const void* component;
    };

    // What a copy draws from: art from the cache, whose texture is made only when SDL draws
    // it, or a texture of the drawer's own (texts, the atlas).
    struct Source {
        Source(TextureCache::Art* a) : art(a) {}
        Source(SDL_Texture* t) : texture(t) {}
        TextureCache::Art* art = nullptr;
        SDL_Texture* texture = nullptr;
    };
    // One planned drawing call: a copy of `source` into `target`, or the quads of `vertices`
    // (when indexCount > 0).
    struct Op {
        Source from;
        SDL_Color colour;  // tint of a copy; for quads, the lowest vertex alpha is in `a`
        SDL_Rect source;
        SDL_FRect target;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        int piece = -1;  // of pieces_: sampled straight into the window at `target`
    };
    // A piece to sample when the frame is drawn: its art's pixels (held until endFrame()) and
    // how they map onto its rectangle.
    struct PieceJob {
        const SDL_Surface* source;
        SourceMap map;
        PixelTint tint;
        Filter filter;
    };

    void collect(Engine& engine);
    // Turns the collected drawables into this frame's drawing calls.
    void plan();
    // Whether the local rectangle through `world` lands wholly outside the window.
    bool offScreen(const Mat4& world, float x0, float y0, float x1, float y1) const;
    // Fills what no opaque copy of this frame covers with the background colour.
    void clearUncovered(glm::u8vec4 background);
    // The whole pixels an opaque copy surely writes, when it is large enough to count.
    std::optional<SDL_Rect> coverOf(const Op& op) const;
    // Gives the tiles planned without art theirs, except those that opaque copies drawn after
    // them hide wholly (never made) or that art being made in this frame may hide (asked for
    // in the next round of planning, once that art is known).
    void resolveTiles();
    void replay();
    // Big SVG art, upright, its top-left corner at local (x0, y1): its tiles on screen, each
    // copied at its exact size.
    void drawTiles(const GameObject& object, const std::string& asset, const Mat4& world, float x0,
                   float y1, SDL_Color colour, int width, int height);
    // Notes where tiled art is on screen; while it moves (a camera pan), asks in the
    // background for the tiles it will show soon, so they are not made in the frame they show.
    void prefetchTilesAhead(std::uint64_t objectId, const std::string& asset, int width, int height,
                            long left, long top);
    // A scaled copy reaching past the window is cut to the part on screen (source and target
    // alike), so the renderer never scales unseen pixels.
    void addCopy(Source from, SDL_Rect source, SDL_FRect target, SDL_Color colour);
    // Whether a copy from `from` writes its pixels unblended (opaque art, unfaded).
    static bool opaqueCopy(const Op& op);
    // The texture SDL draws `from` with, made now for cached art that has none yet.
    SDL_Texture* textureOf(const Source& from);
    void drawSprite(const GameObject& object, const Sprite& sprite);
    // A sprite growing or shrinking into place (a card popping up): the size it comes to rest
    // at is made in the background on the way, so it shows sharp as soon as it stops, not
    // scaled from a nearby size until it has held still a while.
    void prefetchRestingSize(const GameObject& object, const Sprite& sprite);
    // Whether a scale tween is changing the object's size now.
    bool resizing(const GameObject& object) const;
    // The steps the object, drawn turned by `turn` steps, has turned since the last frame (the
    // shorter way round); none when it was not drawn turned then.
    std::optional<int> turnSinceLastFrame(const GameObject& object, int turn) const;
    void drawText(const GameObject& object, const Text& text);
    void drawParticles(const ParticleSystem& system);
    // Adds the quad of local rectangle (x0,y0)-(x1,y1) with texture coordinates u0..u1, v0..v1
    // (v0 at the bottom edge) through `world`.
    void addQuad(const Mat4& world, float x0, float y0, float x1, float y1, float u0, float u1,
                 float v0, float v1, SDL_Color colour);
    void flush(Source from);
    // With the software renderer, draws `asset` over the local rectangle through `world` (any
    // turn, mirror or shear; u0 > u1 mirrors it) with our own sampler into the frame's atlas
    // and copies that to the screen, tinted by `tint`: far cheaper than its triangles.
    // NotReady while its pixels are made in the background; Cannot with another renderer or
    // no room left: draw it as a quad then.
    enum class Piece { Drawn, NotReady, Cannot };
    Piece drawPiece(const std::string& asset, float drawnWidth, float drawnHeight,
                    const Mat4& world, float x0, float y0, float x1, float y1, float u0, float u1,
                    SDL_Color tint, Filter filter);
    // Samples a piece into the window's pixels at `target` (picture pixels), a band of rows at
    // a time through a small scratch and blended as the atlas copy would be: no atlas to fill
    // and read back, so the samples are still in the cache when they are blended.
    void blendPiece(const PieceJob& piece, const SDL_Rect& target);
    // With the software renderer drawing straight into the window's pixels: the window's
    // surface, when the drawer may blend into it itself (for this frame), else null.
    SDL_Surface* ownBlendTarget() const;
    // Copies (opaque art) or blends `source` of art whose pixels are readable (kept pixels, or
    // a streaming texture's) onto `target` of the picture, at the same size, as SDL would but
    // without its per-copy costs, and our blend about three times faster; false (nothing
    // drawn) when that cannot be done here: let SDL copy it then.
    bool drawOwn(const Source& from, bool opaque, const SDL_Rect& source, const SDL_Rect& target);
    // The same for an untinted scaled blended copy of art with kept pixels, through one kept
    // scratch image (OwnStretch).
    bool stretchOwn(const Source& from, const SDL_Rect& source, const SDL_Rect& target);
    // Draws the local rectangle through `world`: as a plain (maybe scaled) copy when it stays
    // upright on screen, else as a general quad. Seamless copies (tiles) snap their edges to
    // whole pixels so neighbours meet.
    void drawRect(Source from, const Mat4& world, float x0, float y0, float x1, float y1, float u0,
                  float u1, float v0, float v1, SDL_Color colour, bool seamless = false);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer text_;
    // The software renderer copies far faster than it fills triangles or tints: what it draws
    // goes by its cheap paths (pieces of its own, faded rasters). Only it has an atlas, for
    // pieces it cannot blend into the window itself, made once a frame needs it.
    std::unique_ptr<FrameAtlas> atlas_;
    bool software_ = false;
    bool softwareRenderer() const { return software_; }
    // Scaled blended copies go through it with the software renderer.
    std::unique_ptr<StretchScratch> scratch_;
    long smoothPixelsLeft_ = 0;  // of this frame's budget for smooth pieces
    OwnTarget ownTarget_;        // this frame's ownBlendTarget(), and the picture's place in it
    OwnStretch stretch_;
    std::optional<int> drawnScene_;  // the index of the scene drawn last
    // What was noted of the objects drawn, by object, in the engine's last frame (when it was
    // drawn) and in this one: the turns of those drawn turned, and where tiled art's top-left
    // corner was on screen.
    struct FrameNotes {
        std::unordered_map<std::uint64_t, int> turns;
        std::unordered_map<std::uint64_t, std::pair<long, long>> tileOrigins;
    };
    FrameNotes notedBefore_, notedNow_;
    long drawnFrame_ = -2;
    Projection projection_{};
    const TweenEngine* tweens_ = nullptr;  // this frame's
    int viewWidth_ = 0, viewHeight_ = 0;
    std::vector<Drawable> drawables_;
    std::vector<Op> ops_;
    // Tiles planned before their art is made: their op, and which tile of which art.
    struct PendingTile {
        std::size_t op;
        const std::string* asset;
        int width, height, column, row;
    };
    std::vector<PendingTile> pendingTiles_;
    std::vector<PieceJob> pieces_;
    std::vector<std::uint32_t> pieceRows_;  // blendPiece()'s band
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t pendingVertex_ = 0, pendingIndex_ = 0;  // start of the quads not yet flushed
    std::vector<SDL_Rect> covers_;
    std::vector<std::size_t> coverOwners_;  // the op each cover is the copy of
    // Marks the copies that opaque copies drawn after them hide wholly (backdrop tiles behind
    // a hall): they are never seen, so never drawn.
    void findHidden();
    std::vector<bool> hidden_;
    // For a copy partly hidden so, the parts that show (empty: all of it).
    std::vector<std::vector<SDL_Rect>> visible_;
    PixelWork work_;
    std::set<std::string> tooLarge_;  // art refused for its drawn size, reported once
};

}  // namespace spud::sdl
