// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// Size of the drawable area in pixels (the window's, or a virtual one when headless).
struct Viewport {
    int width = 1280;
    int height = 720;
};

// Visible world rectangle.
struct ViewRect {
    float left, bottom, right, top;
};

// A rectangle of whole pixels, from the top-left of the drawable area.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

// The main orthographic camera. The design view is 16:9 with half-height 3 world units;
// other screen shapes show more of the world, never less, between the narrowest (4:3) and the
// widest (2.2:1) picture. A window of any other shape shows the picture of the nearest allowed
// shape in its middle, with bars of a calm colour beside or above and below it, so nothing the
// scenes park off stage is ever seen or touched. Screen points are in pixels from the top-left
// of the drawable area; conversions are made at depth 0.
class Camera final : public Component {
  public:
    static constexpr float kDesignAspect = 16.0f / 9.0f;
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    static constexpr float kWidestAspect = 2.2f;

    std::string_view className() const override { return "Camera"; }
    void configure(FieldReader& fields) override;

    float halfHeight() const { return halfHeight_; }
    glm::u8vec4 background() const { return background_; }
    glm::u8vec4 bars() const { return bars_; }
    // Where the picture sits in the drawable area; the rest is bars.
    static PixelRect picture(const Viewport& viewport);
    ViewRect view(const Viewport& viewport) const;
    Vec3 screenToWorld(Vec3 screen, const Viewport& viewport) const;
    Vec3 worldToScreen(Vec3 world, const Viewport& viewport) const;
    float pixelsPerUnit(const Viewport& viewport) const;

  private:
    float halfHeight_ = 3.0f;
    glm::u8vec4 background_{135, 206, 235, 255};
    glm::u8vec4 bars_{43, 29, 22, 255};  // the art's ink colour
};

}  // namespace spud
