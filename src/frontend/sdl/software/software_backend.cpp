// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/software_backend.h"

#include <algorithm>
#include <cmath>

#include "frontend/sdl/fade_guard.h"
#include "frontend/sdl/frame_planner.h"
#include "frontend/sdl/screen_cover.h"
#include "frontend/sdl/tuning.h"

namespace spud::sdl {

using tuning::kBandRows;

SoftwareBackend::SoftwareBackend(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer),
      textures_(textures),
      scratch_(std::make_unique<StretchScratch>(renderer)) {}

void SoftwareBackend::beginFrame(const SDL_Rect& picture) {
    viewWidth_ = picture.w;
    viewHeight_ = picture.h;
    ownTarget_ = {ownBlendTarget(), picture};
    // Pieces go straight into the window where the drawer blends there itself; the atlas
    // (4 MB and more) is made only once a frame cannot (a render target, a scaled window).
    if (!ownTarget_.surface && !atlas_) atlas_ = std::make_unique<FrameAtlas>(renderer_);
}

void SoftwareBackend::beginPlanning() {
    if (atlas_) atlas_->begin();
}

void SoftwareBackend::endPlanning() {
    if (atlas_) atlas_->end();
}

PieceSlot SoftwareBackend::placePiece(const PieceJob& job, int width, int height) {
    if (ownTarget_.surface) return {PieceSlot::Kind::Direct};
    const auto place = atlas_ ? atlas_->place(width, height) : std::nullopt;
    if (!place) return {};
    drawTransformed({static_cast<const std::uint32_t*>(job.source->pixels), job.source->w,
                     job.source->h, job.source->pitch / 4},
                    {place->pixels, place->rect.w, place->rect.h, place->stride}, job.map, job.tint,
                    job.filter);
    return {PieceSlot::Kind::Texture, atlas_->texture(), place->rect};
}

void SoftwareBackend::draw(const DrawList& list, glm::u8vec4 background,
                           const std::vector<SDL_Rect>* only, PixelWork& work) {
    const SDL_Rect whole{0, 0, viewWidth_, viewHeight_};
    culling_.find(list, viewWidth_, viewHeight_);
    if (!only) {
        clearUncovered(background, whole, work);
        replay(list, whole, work);
        return;
    }
    // Each changed rectangle on its own, nothing outside it touched.
    for (const SDL_Rect& clip : *only) {
        SDL_RenderSetClipRect(renderer_, &clip);
        ownTarget_.clip = clip;
        clearUncovered(background, clip, work);
        replay(list, clip, work);
    }
    ownTarget_.clip = OwnTarget{}.clip;
    SDL_RenderSetClipRect(renderer_, &whole);
}

void SoftwareBackend::clearUncovered(glm::u8vec4 background, const SDL_Rect& clip,
                                     PixelWork& work) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    if (culling_.covers.empty()) {
        // A fill of the whole picture; a clear would also wipe the bars beside it.
        SDL_RenderFillRect(renderer_, nullptr);
        work.cleared += static_cast<double>(clip.w) * clip.h;
        return;
    }
    const std::vector<SDL_Rect> parts = uncoveredParts(clip, culling_.covers);
    if (!parts.empty())
        SDL_RenderFillRects(renderer_, parts.data(), static_cast<int>(parts.size()));
    for (const SDL_Rect& r : parts) work.cleared += static_cast<double>(r.w) * r.h;
}

void SoftwareBackend::replay(const DrawList& list, const SDL_Rect& clip, PixelWork& work) {
    for (std::size_t index = 0; index < list.draws.size(); ++index) {
        const PlannedDraw& op = list.draws[index];
        // A copy an opaque copy drawn later hides wholly (backdrop tiles behind a hall) is
        // never seen.
        if (culling_.hidden[index]) continue;
        if (op.quad()) {
            replayQuads(list, op, clip, work);
            continue;
        }
        // Every pixel the copy may touch, whatever way the renderer rounds.
        const int x0 = static_cast<int>(std::floor(op.target.x));
        const int y0 = static_cast<int>(std::floor(op.target.y));
        const SDL_Rect area{x0, y0, static_cast<int>(std::ceil(op.target.x + op.target.w)) - x0,
                            static_cast<int>(std::ceil(op.target.y + op.target.h)) - y0};
        if (SDL_HasIntersection(&area, &clip)) replayCopy(list, index, clip, work);
    }
}

void SoftwareBackend::replayQuads(const DrawList& list, const PlannedDraw& op, const SDL_Rect& clip,
                                  PixelWork& work) {
    // The quads' area on screen (each pair of triangles), at most the clip's.
    double area = 0.0;
    const auto corner = [&](int i) {
        return list
            .vertices[static_cast<std::size_t>(
                op.firstVertex + list.indices[static_cast<std::size_t>(op.firstIndex + i)])]
            .position;
    };
    for (int i = 0; i + 2 < op.indexCount; i += 3) {
        const SDL_FPoint a = corner(i), b = corner(i + 1), c = corner(i + 2);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    work.blended += std::min(area, static_cast<double>(clip.w) * clip.h);
    SDL_Texture* texture = textureOf(textures_, op.from);
    const FadeGuard fade(texture, op.colour.a);
    SDL_RenderGeometry(renderer_, texture, list.vertices.data() + op.firstVertex, op.vertexCount,
                       list.indices.data() + op.firstIndex, op.indexCount);
}

void SoftwareBackend::replayCopy(const DrawList& list, std::size_t index, const SDL_Rect& clip,
                                 PixelWork& work) {
    const PlannedDraw& op = list.draws[index];
    // Work is counted within the clip (the whole picture but for a frame redrawing changes).
    const SDL_FRect window{static_cast<float>(clip.x), static_cast<float>(clip.y),
                           static_cast<float>(clip.w), static_cast<float>(clip.h)};
    const bool opaque = FramePlanner::opaqueCopy(op);
    double& written = opaque ? work.copied : work.blended;
    const bool tinted =
        op.colour.r != 255 || op.colour.g != 255 || op.colour.b != 255 || op.colour.a != 255;
    auto count = [&](const SDL_Rect& source, const SDL_FRect& target) {
        SDL_FRect shown;
        if (!SDL_IntersectFRect(&target, &window, &shown)) return;
        const double area = static_cast<double>(shown.w) * shown.h;
        written += area;
        // The renderer takes whole pixels of the target's size.
        if (static_cast<int>(target.w) != source.w || static_cast<int>(target.h) != source.h)
            work.scaled += area;
        if (tinted) work.tinted += area;
    };
    if (op.piece >= 0) {
        // Partly hidden or not, the whole piece: what hides it is drawn over it later.
        count(op.source, op.target);
        blendPiece(list.pieces[static_cast<std::size_t>(op.piece)],
                   {static_cast<int>(op.target.x), static_cast<int>(op.target.y), op.source.w,
                    op.source.h},
                   clip);
        return;
    }
    // Untinted copies at their own size are ours to do when the window's pixels are (drawOwn
    // says). SDL draws the rest, tinted and faded as the draw asks, from a texture made for
    // them on first need.
    std::optional<FadeGuard> fade;
    SDL_Texture* texture = nullptr;
    auto sdlTexture = [&]() -> SDL_Texture* {
        if (!texture && (texture = textureOf(textures_, op.from))) {
            fade.emplace(texture, op.colour.a);
            SDL_SetTextureColorMod(texture, op.colour.r, op.colour.g, op.colour.b);
            SDL_SetTextureAlphaMod(texture, op.colour.a);
        }
        return texture;
    };
    if (culling_.visible[index].empty()) {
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
    for (const SDL_Rect& part : culling_.visible[index]) {
        const SDL_Rect source{op.source.x + part.x - static_cast<int>(op.target.x),
                              op.source.y + part.y - static_cast<int>(op.target.y), part.w, part.h};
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

SDL_Surface* SoftwareBackend::ownBlendTarget() const {
    if (SDL_GetRenderTarget(renderer_)) return nullptr;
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

bool SoftwareBackend::drawOwn(const DrawSource& from, bool opaque, const SDL_Rect& source,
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

void SoftwareBackend::blendPiece(const PieceJob& piece, const SDL_Rect& target,
                                 const SDL_Rect& clip) {
    // What SDL has queued goes first, so the picture builds up in order.
    if (target.w <= 0 || target.h <= 0 || SDL_RenderFlush(renderer_) != 0) return;
    pieceRows_.resize(static_cast<std::size_t>(target.w) * kBandRows);
    const PixelsIn source{static_cast<const std::uint32_t*>(piece.source->pixels), piece.source->w,
                          piece.source->h, piece.source->pitch / 4};
    for (int y = 0; y < target.h; y += kBandRows) {
        const int rows = std::min(kBandRows, target.h - y);
        // Bands outside the clip are not sampled; those inside are as in a whole frame.
        if (target.y + y + rows <= clip.y || target.y + y >= clip.y + clip.h) continue;
        // Only the columns within the clip: copyOwn takes no others.
        drawTransformed(source, {pieceRows_.data(), target.w, rows, target.w}, piece.map,
                        piece.tint, piece.filter, y, clip.x - target.x, clip.x + clip.w - target.x);
        const ArtPixels band{reinterpret_cast<const std::uint8_t*>(pieceRows_.data()), target.w * 4,
                             target.w, rows, SDL_PIXELFORMAT_ARGB8888};
        copyOwn(ownTarget_, band, false, {0, 0, target.w, rows},
                {target.x, target.y + y, target.w, rows});
    }
}

bool SoftwareBackend::stretchOwn(const DrawSource& from, const SDL_Rect& source,
                                 const SDL_Rect& target) {
    SDL_Surface* kept = from.art ? from.art->pixels() : nullptr;
    if (!ownTarget_.surface || !kept || SDL_RenderFlush(renderer_) != 0) return false;
    return stretch_.blend(ownTarget_, *kept, source, target);
}

}  // namespace spud::sdl
