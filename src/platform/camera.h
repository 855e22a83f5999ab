#pragma once
#include "platform/component.h"
#include "platform/math.h"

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

// The main orthographic camera. The design view is 16:9 with half-height 3 world units;
// other screen shapes show more of the world, never less. Screen points are in pixels from
// the top-left; conversions are made at depth 0.
class Camera final : public Component {
  public:
    static constexpr float kDesignAspect = 16.0f / 9.0f;

    std::string_view className() const override { return "Camera"; }
    void configure(FieldReader& fields) override;

    float halfHeight() const { return halfHeight_; }
    glm::u8vec4 background() const { return background_; }
    ViewRect view(const Viewport& viewport) const;
    Vec3 screenToWorld(Vec3 screen, const Viewport& viewport) const;
    Vec3 worldToScreen(Vec3 world, const Viewport& viewport) const;
    float pixelsPerUnit(const Viewport& viewport) const;

  private:
    float halfHeight_ = 3.0f;
    glm::u8vec4 background_{135, 206, 235, 255};
};

}  // namespace spud
