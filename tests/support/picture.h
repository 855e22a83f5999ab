// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace spud::testing {

struct Rgb {
    int r, g, b;
};

inline bool near(Rgb a, Rgb b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A screenshot read back, by pixel or in world units of a fixture camera at the origin with
// half-height 3, its view widened or heightened to the picture's shape.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file)
        : surface_(IMG_Load(file.string().c_str()), SDL_FreeSurface) {
        if (!surface_) return;
        surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        const float aspect = static_cast<float>(surface_->w) / static_cast<float>(surface_->h);
        halfHeight_ = aspect >= 16.0f / 9.0f ? 3.0f : 3.0f * (16.0f / 9.0f) / aspect;
        pixelsPerUnit_ = static_cast<float>(surface_->h) / (2.0f * halfHeight_);
    }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    float toX(float world) const { return world * pixelsPerUnit_ + surface_->w / 2.0f; }
    float toY(float world) const { return (halfHeight_ - world) * pixelsPerUnit_; }
    Rgb pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }
    Rgb at(float x, float y) const {
        return pixel(static_cast<int>(toX(x)), static_cast<int>(toY(y)));
    }
    // Pixels of `colour` in the world box around (x, y) with half-sizes hx, hy, skipping those
    // closer than `inner` to the centre.
    int count(Rgb colour, float x, float y, float hx, float hy, float inner = 0.0f) const {
        int n = 0;
        const float step = 1.0f / pixelsPerUnit_;
        for (float wy = y - hy; wy <= y + hy; wy += step)
            for (float wx = x - hx; wx <= x + hx; wx += step)
                if (std::hypot(wx - x, wy - y) >= inner && near(at(wx, wy), colour, 40)) ++n;
        return n;
    }

  private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    float halfHeight_ = 3.0f, pixelsPerUnit_ = 1.0f;
};

}  // namespace spud::testing
