// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/gpu/gpu_backend.h"

#include <algorithm>
#include <cmath>

#include "frontend/sdl/fade_guard.h"
#include "frontend/sdl/frame_planner.h"
#include "frontend/sdl/screen_cover.h"

namespace spud::sdl {

GpuBackend::GpuBackend(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures) {}

void GpuBackend::beginFrame(const SDL_Rect& picture) {
    viewWidth_ = picture.w;
    viewHeight_ = picture.h;
}

void GpuBackend::draw(const DrawList& list, glm::u8vec4 background,
                      const std::vector<SDL_Rect>* only, PixelWork& work) {
    // The back buffer holds no earlier frame worth keeping: the whole picture every time. Only
    // what no opaque copy covers is cleared, and what later opaque copies hide is not drawn:
    // a CPU rasteriser behind GL (llvmpipe) pays for every pixel as the software one does.
    (void)only;
    culling_.find(list, viewWidth_, viewHeight_);
    clear(background, work);
    for (std::size_t index = 0; index < list.draws.size(); ++index) {
        if (culling_.hidden[index]) continue;
        if (list.draws[index].quad())
            drawQuads(list, list.draws[index], work);
        else
            drawCopy(list.draws[index], culling_.visible[index], work);
    }
}

void GpuBackend::clear(glm::u8vec4 background, PixelWork& work) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    if (culling_.covers.empty()) {
        SDL_RenderFillRect(renderer_, nullptr);
        work.cleared += static_cast<double>(viewWidth_) * viewHeight_;
        return;
    }
    const std::vector<SDL_Rect> parts =
        uncoveredParts({0, 0, viewWidth_, viewHeight_}, culling_.covers);
    if (!parts.empty())
        SDL_RenderFillRects(renderer_, parts.data(), static_cast<int>(parts.size()));
    for (const SDL_Rect& r : parts) work.cleared += static_cast<double>(r.w) * r.h;
}

void GpuBackend::drawQuads(const DrawList& list, const PlannedDraw& op, PixelWork& work) {
    SDL_Texture* texture = textureOf(textures_, op.from);
    const FadeGuard fade(texture, op.colour.a);
    SDL_RenderGeometry(renderer_, texture, list.vertices.data() + op.firstVertex, op.vertexCount,
                       list.indices.data() + op.firstIndex, op.indexCount);
    // Counted as their bounding box on the picture.
    const SDL_Vertex* v = list.vertices.data() + op.firstVertex;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < op.vertexCount; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
    const SDL_FRect window{0.0f, 0.0f, static_cast<float>(viewWidth_),
                           static_cast<float>(viewHeight_)};
    SDL_FRect shown{};
    if (SDL_IntersectFRect(&box, &window, &shown))
        work.blended += static_cast<double>(shown.w) * shown.h;
}

void GpuBackend::drawCopy(const PlannedDraw& op, const std::vector<SDL_Rect>& visible,
                          PixelWork& work) {
    SDL_Texture* texture = textureOf(textures_, op.from);
    if (!texture) return;
    const FadeGuard fade(texture, op.colour.a);
    SDL_SetTextureColorMod(texture, op.colour.r, op.colour.g, op.colour.b);
    SDL_SetTextureAlphaMod(texture, op.colour.a);
    // The planner cut the source in the mirror image's pixels; the texture is upright.
    SDL_Rect source = op.source;
    if (op.flip) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (op.flip & SDL_FLIP_HORIZONTAL) source.x = tw - source.x - source.w;
        if (op.flip & SDL_FLIP_VERTICAL) source.y = th - source.y - source.h;
    }
    if (visible.empty() || op.flip || op.angle != 0.0) {
        SDL_RenderCopyExF(renderer_, texture, &source, &op.target, op.angle, nullptr,
                          static_cast<SDL_RendererFlip>(op.flip));
    } else {
        // At its own size, partly hidden: only the parts that show.
        for (const SDL_Rect& part : visible) {
            const SDL_Rect from{source.x + part.x - static_cast<int>(op.target.x),
                                source.y + part.y - static_cast<int>(op.target.y), part.w, part.h};
            SDL_RenderCopy(renderer_, texture, &from, &part);
        }
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FRect window{0.0f, 0.0f, static_cast<float>(viewWidth_),
                           static_cast<float>(viewHeight_)};
    SDL_FRect shown{};
    if (SDL_IntersectFRect(&op.target, &window, &shown)) {
        const double area = static_cast<double>(shown.w) * shown.h;
        (FramePlanner::opaqueCopy(op) ? work.copied : work.blended) += area;
        if (static_cast<int>(op.target.w) != op.source.w ||
            static_cast<int>(op.target.h) != op.source.h)
            work.scaled += area;
    }
}

}  // namespace spud::sdl
