/*
 * Fits the design view to the viewport's shape and converts points between pixels and world units.
 * Both conversions share view() and pixelsPerUnit(), so a change to either keeps them inverse in x
 * and y.
 */
#include "platform/camera.h"

#include "platform/fields.h"
#include "platform/game_object.h"

namespace spud {

void Camera::configure(FieldReader& fields) {
    fields.read("halfHeight", halfHeight_);
    fields.read("background", background_);
    if (halfHeight_ <= 0.0f) fields.fail("halfHeight", "must be positive");
}

// View relative to the camera's position.
ViewRect Camera::view(const Viewport& viewport) const {
    // A viewport without height takes the design shape, which avoids dividing by zero.
    const float aspect =
        viewport.height > 0 ? static_cast<float>(viewport.width) / viewport.height : kDesignAspect;
    float halfH = halfHeight_;
    float halfW = halfHeight_ * kDesignAspect;
    // Wider screens show more width, taller ones more height; the design view always fits.
    if (aspect >= kDesignAspect)
        halfW = halfH * aspect;
    else
        halfH = halfW / aspect;
    // With half-height 3, a 1024x768 viewport keeps half-width 5.33 and grows half-height to 4.
    return {-halfW, -halfH, halfW, halfH};
}

float Camera::pixelsPerUnit(const Viewport& viewport) const {
    const ViewRect v = view(viewport);
    // One scale serves both axes because the view has the viewport's aspect: 720 pixels over 6
    // units give 120.
    return static_cast<float>(viewport.height) / (v.top - v.bottom);
}

Vec3 Camera::screenToWorld(Vec3 screen, const Viewport& viewport) const {
    const ViewRect v = view(viewport);
    const Vec3 cam = gameObject().position();
    const float ppu = pixelsPerUnit(viewport);
    // Screen y grows downwards, so it is subtracted from the top edge.
    return Vec3(cam.x + v.left + screen.x / ppu, cam.y + v.top - screen.y / ppu, 0.0f);
}

Vec3 Camera::worldToScreen(Vec3 world, const Viewport& viewport) const {
    const ViewRect v = view(viewport);
    const Vec3 cam = gameObject().position();
    const float ppu = pixelsPerUnit(viewport);
    return Vec3((world.x - cam.x - v.left) * ppu, (cam.y + v.top - world.y) * ppu, 0.0f);
}

}  // namespace spud
