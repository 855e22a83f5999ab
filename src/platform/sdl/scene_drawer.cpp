#include "platform/sdl/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace spud::sdl {

namespace {
// A tiled sprite never draws more tiles than this (a bad tile size cannot stall a frame).
constexpr int kMaxTiles = 4096;
// Axis lengths below this (world units per local unit) mean the object is seen edge-on.
constexpr float kEdgeOn = 1e-5f;
// How far from upright the object's axes may lean and still draw as a plain copy.
constexpr float kSkewTolerance = 1e-4f;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(std::lround(v), 0l, 255l));
}

SDL_Color mix(glm::u8vec4 a, glm::u8vec4 b, float t, glm::u8vec4 tint) {
    auto one = [&](int i) { return (a[i] + (b[i] - a[i]) * t) * tint[i] / 255.0f; };
    return {channel(one(0)), channel(one(1)), channel(one(2)), channel(one(3))};
}

// Opaque textures are drawn unblended; while one is drawn faded it blends.
class FadeGuard {
  public:
    FadeGuard(SDL_Texture* texture, Uint8 alpha) : texture_(texture) {
        if (texture_ && alpha < 255 && SDL_GetTextureBlendMode(texture_, &rest_) == 0 &&
            rest_ == SDL_BLENDMODE_NONE)
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        else
            texture_ = nullptr;
    }
    ~FadeGuard() {
        if (texture_) SDL_SetTextureBlendMode(texture_, rest_);
    }
    FadeGuard(const FadeGuard&) = delete;
    FadeGuard& operator=(const FadeGuard&) = delete;

  private:
    SDL_Texture* texture_;
    SDL_BlendMode rest_ = SDL_BLENDMODE_NONE;
};

float axisLength(const Mat4& m, int axis) {
    return glm::length(Vec3(m[axis]));
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::filesystem::path& dataDir)
    : renderer_(renderer),
      textures_(renderer, dataDir / "assets"),
      text_(renderer, dataDir / "assets" / "fonts") {}

void SceneDrawer::draw(Engine& engine) {
    // A scene without a camera is shown through the design view at the origin.
    const Camera fallback;
    const Camera& camera = engine.camera() ? *engine.camera() : fallback;
    const Vec3 at = engine.camera() ? engine.camera()->gameObject().position() : Vec3(0.0f);
    const ViewRect view = camera.view(engine.viewport());
    projection_ = {at.x + view.left, at.y + view.top, camera.pixelsPerUnit(engine.viewport())};

    // Bars first over the whole drawable area, then the picture in its own rectangle, so a
    // window shaped outside the allowed range never shows what lies off stage.
    const glm::u8vec4 bars = camera.bars();
    const glm::u8vec4 bg = camera.background();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    const PixelRect pic = Camera::picture(engine.viewport());
    const SDL_Rect picture{pic.x, pic.y, pic.width, pic.height};
    SDL_RenderSetViewport(renderer_, &picture);
    const SDL_Rect clip{0, 0, pic.width, pic.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);

    collect(engine);
    for (const Drawable& d : drawables_) {
        switch (d.kind) {
            case Drawable::Kind::Sprite:
                drawSprite(*d.object, *static_cast<const Sprite*>(d.component));
                break;
            case Drawable::Kind::Text:
                drawText(*d.object, *static_cast<const Text*>(d.component));
                break;
            case Drawable::Kind::Particles:
                drawParticles(*static_cast<const ParticleSystem*>(d.component));
                break;
        }
    }
    textures_.endFrame();
    text_.endFrame();
    // Read-backs and the next frame's clear address the whole drawable area again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
}

void SceneDrawer::collect(Engine& engine) {
    drawables_.clear();
    for (const GameObject* object : engine.scene().objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        if (const Sprite* sprite = spriteOf(*object))
            drawables_.push_back({sprite->sortingOrder(), Drawable::Kind::Sprite, object, sprite});
        if (const Text* text = object->get<Text>())
            drawables_.push_back({text->sortingOrder(), Drawable::Kind::Text, object, text});
        if (const ParticleSystem* system = object->get<ParticleSystem>())
            drawables_.push_back(
                {system->sortingOrder(), Drawable::Kind::Particles, object, system});
    }
    // Scene order is the collection order, so a stable sort keeps it for equal orders.
    std::stable_sort(drawables_.begin(), drawables_.end(),
                     [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
}

void SceneDrawer::addQuad(const Mat4& world, float x0, float y0, float x1, float y1, float u0,
                          float u1, float v0, float v1, SDL_Color colour) {
    const int base = static_cast<int>(vertices_.size());
    auto corner = [&](float x, float y, float u, float v) {
        const glm::vec4 w = world * glm::vec4(x, y, 0.0f, 1.0f);
        vertices_.push_back({projection_.toScreen(Vec2(w.x, w.y)), colour, {u, v}});
    };
    // Texture rows run top-down, so the bottom edge takes the larger v.
    corner(x0, y0, u0, 1.0f - v0);
    corner(x1, y0, u1, 1.0f - v0);
    corner(x1, y1, u1, 1.0f - v1);
    corner(x0, y1, u0, 1.0f - v1);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SceneDrawer::flush(SDL_Texture* texture) {
    if (!indices_.empty()) {
        Uint8 alpha = 255;
        for (const SDL_Vertex& v : vertices_) alpha = std::min(alpha, v.color.a);
        const FadeGuard fade(texture, alpha);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void SceneDrawer::drawRect(SDL_Texture* texture, const Mat4& world, float x0, float y0, float x1,
                           float y1, float u0, float u1, float v0, float v1, SDL_Color colour,
                           bool seamless) {
    // The object's x and y axes as they land on the screen plane.
    const Vec2 a(world[0].x, world[0].y), b(world[1].x, world[1].y);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kEdgeOn || lb < kEdgeOn) return;  // seen edge-on: nothing shows
    const bool upright = std::abs(a.y) <= kSkewTolerance * la &&
                         std::abs(b.x) <= kSkewTolerance * lb && a.x > 0.0f && b.y > 0.0f &&
                         u0 < u1;
    if (!upright) {
        // Turned, mirrored or sheared: a general quad shows all of it.
        addQuad(world, x0, y0, x1, y1, u0, u1, v0, v1, colour);
        flush(texture);
        return;
    }
    // Upright and unmirrored, the usual case, draws as a plain copy: far faster than filling
    // triangles in the software renderer, and unscaled when the texture has the drawn size.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect source{static_cast<int>(std::lround(u0 * tw)),
                          static_cast<int>(std::lround((1.0f - v1) * th)),
                          static_cast<int>(std::lround((u1 - u0) * tw)),
                          static_cast<int>(std::lround((v1 - v0) * th))};
    if (source.w <= 0 || source.h <= 0) return;
    const glm::vec4 corner = world * glm::vec4(x0, y1, 0.0f, 1.0f);
    const SDL_FPoint topLeft = projection_.toScreen(Vec2(corner.x, corner.y));
    SDL_FRect target{topLeft.x, topLeft.y, (x1 - x0) * la * projection_.pixelsPerUnit,
                     (y1 - y0) * lb * projection_.pixelsPerUnit};
    if (seamless) {
        // Neighbouring tiles share their rounded edges, so no gap shows between them.
        const float left = std::round(target.x), top = std::round(target.y);
        target = {left, top, std::round(target.x + target.w) - left,
                  std::round(target.y + target.h) - top};
    } else if (std::abs(target.w - source.w) < 1.0f && std::abs(target.h - source.h) < 1.0f)
        // Within a pixel of the texture's own size: copy it unscaled, on whole pixels.
        target = {std::round(target.x), std::round(target.y), static_cast<float>(source.w),
                  static_cast<float>(source.h)};
    const FadeGuard fade(texture, colour.a);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    // Quads take their tint from their vertices; leave the texture untinted for them.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SceneDrawer::drawSprite(const GameObject& object, const Sprite& sprite) {
    if (sprite.alpha() <= 0.0f || sprite.asset().empty()) return;
    const Mat4 world = object.worldMatrix();
    const Vec2 size = sprite.size();
    const float x0 = -sprite.pivot().x * size.x, y0 = -sprite.pivot().y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const SDL_Color colour{255, 255, 255, channel(std::min(sprite.alpha(), 1.0f) * 255.0f)};
    const float sx = axisLength(world, 0) * projection_.pixelsPerUnit;
    const float sy = axisLength(world, 1) * projection_.pixelsPerUnit;
    const float u0 = sprite.flipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;

    if (const auto* tiled = dynamic_cast<const TiledSpriteRenderer*>(&sprite)) {
        const Vec2 tile = tiled->tile();
        SDL_Texture* texture = textures_.get(sprite.asset(), tile.x * sx, tile.y * sy);
        if (!texture) return;
        const int across = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
        const int up = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
        if (across <= 0 || up <= 0 || static_cast<long>(across) * up > kMaxTiles) return;
        for (int j = 0; j < up; ++j) {
            const float ty0 = y0 + j * tile.y, ty1 = std::min(ty0 + tile.y, y1);
            for (int i = 0; i < across; ++i) {
                const float tx0 = x0 + i * tile.x, tx1 = std::min(tx0 + tile.x, x1);
                // A part tile at the far edge shows the matching part of the art.
                const float uEnd = (tx1 - tx0) / tile.x;
                const float a = sprite.flipX() ? uEnd : 0.0f;
                const float b = sprite.flipX() ? 0.0f : uEnd;
                drawRect(texture, world, tx0, ty0, tx1, ty1, a, b, 0.0f, (ty1 - ty0) / tile.y,
                         colour, true);
            }
        }
        return;
    }
    SDL_Texture* texture = textures_.get(sprite.asset(), size.x * sx, size.y * sy);
    if (!texture) return;
    drawRect(texture, world, x0, y0, x1, y1, u0, u1, 0.0f, 1.0f, colour);
}

void SceneDrawer::drawText(const GameObject& object, const Text& text) {
    if (text.text().empty() || text.colour().a == 0) return;
    const Mat4 world = object.worldMatrix();
    // Pixels per local unit along the object's y axis: the text is rasterised at that size.
    const float scale = axisLength(world, 1) * projection_.pixelsPerUnit;
    if (!(scale > 0.0f)) return;
    SDL_Texture* texture =
        text_.get(text.text(), text.height() * scale, text.wrapWidth() * scale, text.align());
    if (!texture) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float w = tw / scale, h = th / scale;
    const float x0 = text.align() < 0 ? 0.0f : text.align() > 0 ? -w : -w / 2.0f;
    const glm::u8vec4 c = text.colour();
    drawRect(texture, world, x0, -h / 2.0f, x0 + w, h / 2.0f, 0.0f, 1.0f, 0.0f, 1.0f,
             SDL_Color{c.r, c.g, c.b, c.a});
}

void SceneDrawer::drawParticles(const ParticleSystem& system) {
    const auto& particles = system.particles();
    if (particles.empty()) return;
    const ParticleSettings& s = system.settings();
    const float largest = std::max(s.sizeStart, s.sizeEnd) * projection_.pixelsPerUnit;
    // Without its texture a particle still shows, as a plain square of its colour.
    SDL_Texture* texture = textures_.get(s.texture, largest, largest);
    for (const auto& p : particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = (s.sizeStart + (s.sizeEnd - s.sizeStart) * t) / 2.0f;
        if (!(half > 0.0f)) continue;
        Mat4 place = glm::translate(Mat4(1.0f), Vec3(p.position, 0.0f));
        place = glm::rotate(place, glm::radians(p.spin * p.age), Vec3(0.0f, 0.0f, 1.0f));
        addQuad(place, -half, -half, half, half, 0.0f, 1.0f, 0.0f, 1.0f,
                mix(s.colourStart, s.colourEnd, t, p.tint));
    }
    flush(texture);
}

}  // namespace spud::sdl
