// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "frontend/sdl/texture_cache.h"
#include "platform/core/math.h"
#include "platform/render/pixel_transform.h"

namespace spud::sdl {

// The ways a sprite ends, as the planner decides them. Each has its own planning step; a
// step may hand on to another (a turned raster not made yet is sampled as a piece).
enum class DrawPath {
    Unseen,    // off screen or faded out: not drawn, its art made ahead in the background
    TooLarge,  // beyond the largest drawn size: reported once, not drawn
    Tiled,     // a tiled sprite: one copy per tile
    BigArt,    // big art in square tiles, made only where they show
    Copy,      // upright, maybe mirrored or faded: a plain copy of a raster
    Turned,    // turned about z with square axes: a copy of a turned raster
    Piece,     // sheared, resizing while it turns, spinning fast: sampled pixel by pixel
    StandIn,   // its piece's pixels are being made: the art upright in its place meanwhile
    Quad,      // anything else: two triangles through the renderer
    Done,      // (the end of a sprite's planning)
};

// What a copy or quad draws from: art from the store, whose texture is made only when a
// backend draws it, or a texture of the drawer's own (texts, the atlas). `id` names the
// picture for comparing frames (equal ids: equal pixels); 0 for one whose pixels change
// within a frame (the atlas).
struct DrawSource {
    DrawSource() = default;
    DrawSource(TextureCache::Art* a) : art(a), id(a ? a->id() : 0) {}
    DrawSource(SDL_Texture* t, std::uint64_t textureId) : texture(t), id(textureId) {}
    TextureCache::Art* art = nullptr;
    SDL_Texture* texture = nullptr;
    std::uint64_t id = 0;
    bool empty() const { return !art && !texture; }
};

// A piece to sample when the frame is drawn: its art's pixels (held until the store's
// endFrame()) and how they map onto its rectangle.
struct PieceJob {
    const SDL_Surface* source;
    std::uint64_t sourceId;
    SourceMap map;
    PixelTint tint;
    Filter filter;
};

// One planned draw: a copy of `source` of `from` into `target` (picture pixels), mirrored by
// `flip` (SDL_RendererFlip bits) and turned by `angle` degrees clockwise about the target's
// centre (only backends that keep no mirror images or turned rasters plan those), the quads of
// the list's vertices (indexCount > 0), or a piece sampled into `target`.
struct PlannedDraw {
    DrawSource from;
    SDL_Color colour{255, 255, 255, 255};  // tint of a copy; for quads the lowest alpha in `a`
    SDL_Rect source{};
    SDL_FRect target{};
    int flip = 0;
    double angle = 0.0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    int piece = -1;  // of the list's pieces
    DrawPath path = DrawPath::Copy;
    bool quad() const { return indexCount > 0; }
};

// A frame's plan: its draws in order and what they refer to.
struct DrawList {
    std::vector<PlannedDraw> draws;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<PieceJob> pieces;
    void clear() {
        draws.clear();
        vertices.clear();
        indices.clear();
        pieces.clear();
    }
};

// A planned draw as a plain value, to compare one frame's plan with the last: what it draws
// (the picture's id, its part, the shape of its quads or piece), where (its target and every
// pixel it may touch), and how (tint, flip, path).
struct DrawnValue {
    std::uint64_t what = 0;   // the picture's id
    std::uint64_t shape = 0;  // digest of its vertices or its piece's mapping
    SDL_Rect source{};
    SDL_FRect target{};
    SDL_Color colour{};
    int flip = 0;
    double angle = 0.0;
    DrawPath path = DrawPath::Copy;
    SDL_Rect bounds{};   // in picture pixels, cut to the picture
    bool known = false;  // its pixels are named (what, shape); else it never equals another
    bool operator==(const DrawnValue& o) const;
    std::uint64_t hash() const;
};

// The values of every draw of `list`, bounds cut to a width x height picture.
void drawnValues(const DrawList& list, int width, int height, std::vector<DrawnValue>& out);

}  // namespace spud::sdl
