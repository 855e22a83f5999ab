// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/sdl/draw_backend.h"
#include "frontend/sdl/screen_cover.h"
#include "frontend/sdl/software/frame_atlas.h"
#include "frontend/sdl/software/own_copy.h"
#include "frontend/sdl/software/stretch_scratch.h"
#include "frontend/sdl/texture_cache.h"

namespace spud::sdl {

// SDL's software renderer, which copies far faster than it fills triangles or tints: the
// planner gives it faded, turned and mirrored rasters and pieces of our own sampler. It clears
// only what no opaque copy covers, drops copies that later opaque ones hide, and writes into
// the window's pixels itself where it can (own_copy.*): unscaled copies, untinted stretches,
// pieces a band of rows at a time; the rest goes to SDL.
class SoftwareBackend : public DrawBackend {
  public:
    SoftwareBackend(SDL_Renderer* renderer, TextureCache& textures);
    BackendTraits traits() const override { return {true, true, true, true}; }
    void beginFrame(const SDL_Rect& picture) override;
    void beginPlanning() override;
    void endPlanning() override;
    PieceSlot placePiece(const PieceJob& job, int width, int height) override;
    const void* keptPixels() const override { return ownTarget_.surface; }
    void draw(const DrawList& list, glm::u8vec4 background, const std::vector<SDL_Rect>* only,
              PixelWork& work) override;

  private:
    // The window's surface, when the drawer may write into it itself (for this frame).
    SDL_Surface* ownBlendTarget() const;
    // Fills what no opaque copy of this frame covers with the background colour, within `clip`.
    void clearUncovered(glm::u8vec4 background, const SDL_Rect& clip, PixelWork& work);
    void replay(const DrawList& list, const SDL_Rect& clip, PixelWork& work);
    void replayQuads(const DrawList& list, const PlannedDraw& quads, const SDL_Rect& clip,
                     PixelWork& work);
    void replayCopy(const DrawList& list, std::size_t index, const SDL_Rect& clip, PixelWork& work);
    // Copies (opaque art) or blends `source` of art whose pixels are readable (kept pixels, or
    // a streaming texture's) onto `target` of the picture, at the same size, as SDL would but
    // without its per-copy costs; false (nothing drawn) when that cannot be done here.
    bool drawOwn(const DrawSource& from, bool opaque, const SDL_Rect& source,
                 const SDL_Rect& target);
    // The same for an untinted scaled blended copy of art with kept pixels.
    bool stretchOwn(const DrawSource& from, const SDL_Rect& source, const SDL_Rect& target);
    // Samples a piece into the window's pixels at `target` (picture pixels), the rows and
    // columns within `clip`, a band of rows at a time through a small scratch, blended as the
    // atlas copy would be.
    void blendPiece(const PieceJob& piece, const SDL_Rect& target, const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    int viewWidth_ = 0, viewHeight_ = 0;
    OwnTarget ownTarget_;  // this frame's ownBlendTarget(), and the picture's place in it
    OwnStretch stretch_;
    // Scaled tinted copies go through it.
    std::unique_ptr<StretchScratch> scratch_;
    // For pieces it cannot blend into the window itself, made once a frame needs it.
    std::unique_ptr<FrameAtlas> atlas_;
    std::vector<std::uint32_t> pieceRows_;  // blendPiece()'s band
    CoverCulling culling_;
};

}  // namespace spud::sdl
