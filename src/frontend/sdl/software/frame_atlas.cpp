// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/software/frame_atlas.h"

#include <algorithm>

namespace spud::sdl {

namespace {
// The first texture's side; a frame that needs more doubles it, up to the largest side.
constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 2048;
}  // namespace

FrameAtlas::FrameAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    const bool known = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0;
    limit_ = std::min(
        {kLargestSide, known && info.max_texture_width > 0 ? info.max_texture_width : kLargestSide,
         known && info.max_texture_height > 0 ? info.max_texture_height : kLargestSide});
    // Made and written once now, so the first frame that needs it does not pay for fresh
    // memory page by page.
    if (lock()) {
        for (int y = 0; y < height_; ++y)
            std::fill_n(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_, width_, 0u);
        end();
    }
}

void FrameAtlas::begin() {
    end();
    if (wantsMore_ && texture_ && (width_ < limit_ || height_ < limit_)) {
        // Last frame ran out of room: the next size up, the shorter side first.
        if (height_ < width_)
            height_ = std::min(limit_, height_ * 2);
        else
            width_ = std::min(limit_, width_ * 2);
        texture_.reset();
    }
    wantsMore_ = false;
    shelfTop_ = shelfHeight_ = shelfX_ = 0;
}

bool FrameAtlas::lock() {
    if (pixels_) return true;
    if (!texture_) {
        if (width_ == 0) width_ = height_ = std::min(kFirstSide, limit_);
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width_, height_));
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return false;
    pixels_ = static_cast<std::uint32_t*>(pixels);
    stride_ = pitch / 4;
    return true;
}

std::optional<FrameAtlas::Place> FrameAtlas::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > limit_ || height > limit_) return std::nullopt;
    if (!lock()) return std::nullopt;
    if (shelfX_ + width > width_) {
        // A new shelf below the current one.
        shelfTop_ += shelfHeight_;
        shelfHeight_ = shelfX_ = 0;
    }
    if (width > width_ || shelfTop_ + height > height_) {
        wantsMore_ = true;
        return std::nullopt;
    }
    const SDL_Rect rect{shelfX_, shelfTop_, width, height};
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return Place{rect, pixels_ + static_cast<std::ptrdiff_t>(rect.y) * stride_ + rect.x, stride_};
}

void FrameAtlas::end() {
    if (!pixels_) return;
    SDL_UnlockTexture(texture_.get());
    pixels_ = nullptr;
}

}  // namespace spud::sdl
