// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/data/fields.h"

namespace spud {

void Camera::configure(FieldReader& fields) {
    fields.read("halfHeight", halfHeight_);
    fields.read("background", background_);
    fields.read("bars", bars_);
    if (halfHeight_ <= 0.0f) fields.fail("halfHeight", "must be positive");
}

PixelRect Camera::picture(const Viewport& viewport) {
    PixelRect rect{0, 0, std::max(viewport.width, 0), std::max(viewport.height, 0)};
    // Leaves before the division below can meet a zero height.
    if (rect.width == 0 || rect.height == 0) return rect;
    const float aspect = static_cast<float>(rect.width) / rect.height;
    if (aspect > kWidestAspect) {
        // A 2400x1000 area has aspect 2.4, so the width becomes 2200 and x becomes 100.
        rect.width =
            std::min(rect.width, static_cast<int>(std::lround(rect.height * kWidestAspect)));
        rect.x = (viewport.width - rect.width) / 2;
    } else if (aspect < kNarrowestAspect) {
        // A 1000x1000 area gets height 750 and y 125.
        rect.height =
            std::min(rect.height, static_cast<int>(std::lround(rect.width / kNarrowestAspect)));
        rect.y = (viewport.height - rect.height) / 2;
    }
    return rect;
}

// View relative to the camera's position.
ViewRect Camera::view(const Viewport& viewport) const {
    const PixelRect pic = picture(viewport);
    // An empty picture falls back to the design shape, which keeps the view finite.
    const float aspect = pic.height > 0 && pic.width > 0
                             ? static_cast<float>(pic.width) / pic.height
                             : kDesignAspect;
    // With half-height 3, a 4:3 picture keeps half-width 5.33 and grows to half-height 4.
    float halfH = halfHeight_;
    float halfW = halfHeight_ * kDesignAspect;
    // Wider pictures show more width, taller ones more height; the design view always fits.
    if (aspect >= kDesignAspect)
        halfW = halfH * aspect;
    else
        halfH = halfW / aspect;
    return {-halfW, -halfH, halfW, halfH};
}

float Camera::pixelsPerUnit(const Viewport& viewport) const {
    const ViewRect v = view(viewport);
    const PixelRect pic = picture(viewport);
    // One scale serves both axes because the view has the picture's aspect. Height 1 stands in for
    // an empty picture, so screenToWorld() does not divide by zero.
    return static_cast<float>(pic.height > 0 ? pic.height : 1) / (v.top - v.bottom);
}

Vec3 Camera::screenToWorld(Vec3 screen, const Viewport& viewport) const {
    const ViewRect v = view(viewport);
    const PixelRect pic = picture(viewport);
    const Vec3 cam = gameObject().position();
    const float ppu = pixelsPerUnit(viewport);
    return Vec3(cam.x + v.left + (screen.x - pic.x) / ppu, cam.y + v.top - (screen.y - pic.y) / ppu,
                0.0f);
}

Vec3 Camera::worldToScreen(Vec3 world, const Viewport& viewport) const {
    const ViewRect v = view(viewport);
    const PixelRect pic = picture(viewport);
    const Vec3 cam = gameObject().position();
    const float ppu = pixelsPerUnit(viewport);
    return Vec3(pic.x + (world.x - cam.x - v.left) * ppu, pic.y + (cam.y + v.top - world.y) * ppu,
                0.0f);
}

}  // namespace spud
