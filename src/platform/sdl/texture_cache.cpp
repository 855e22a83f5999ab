#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace spud::sdl {

namespace {
// Raster sizes go up in steps of 2^(1/4) (about 19%), from 8 to 4096 pixels.
constexpr float kLadderStepsPerOctave = 4.0f;
constexpr int kMinRaster = 8;
constexpr int kMaxRaster = 4096;
// Textures kept before the least recently used are dropped.
constexpr std::size_t kBudgetBytes = 96u * 1024u * 1024u;

bool isSvg(const std::string& asset) {
    return asset.size() >= 4 && SDL_strcasecmp(asset.c_str() + asset.size() - 4, ".svg") == 0;
}
// The loader rounds its size up, so art meant to be 120 pixels wide can come out 121 wide with
// an empty last column; that column is cut off (it would show as a seam between tiles).
SurfaceHandle rasterise(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SurfaceHandle surface(IMG_LoadSizedSVG_RW(file, width, height));
    SDL_RWclose(file);  // the sized SVG loader leaves it open
    if (!surface) return surface;
    const int w = width > 0 ? std::min(surface->w, width) : surface->w;
    const int h = height > 0 ? std::min(surface->h, height) : surface->h;
    if (w == surface->w && h == surface->h) return surface;
    SurfaceHandle cut(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format));
    if (!cut) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect part{0, 0, w, h};
    SDL_BlitSurface(surface.get(), &part, cut.get(), nullptr);
    return cut;
}

// SVG art rasterised to cover a width x height box. The loader keeps the art's shape and fits it
// inside the box; where the shapes differ the art is rasterised again at the scale that covers
// the box (to be squeezed into it), unless that grows past the largest raster.
SurfaceHandle rasteriseToBox(const std::string& path, int width, int height) {
    SurfaceHandle fitted = rasterise(path, width, height);
    if (!fitted || fitted->w <= 0 || fitted->h <= 0) return fitted;
    if (fitted->w < width - 1 && static_cast<long>(fitted->h) * width / fitted->w <= kMaxRaster) {
        if (SurfaceHandle covering = rasterise(path, width, 0)) return covering;
    } else if (fitted->h < height - 1 &&
               static_cast<long>(fitted->w) * height / fitted->h <= kMaxRaster) {
        if (SurfaceHandle covering = rasterise(path, 0, height)) return covering;
    }
    return fitted;
}

// Whether every pixel of an ARGB8888 surface is fully opaque.
bool opaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

int TextureCache::rasterSize(float pixels) {
    if (!(pixels > kMinRaster)) return kMinRaster;
    const float step = std::ceil(std::log2(pixels) * kLadderStepsPerOctave - 1e-4f);
    const float size = std::ceil(std::exp2(step / kLadderStepsPerOctave));
    return std::clamp(static_cast<int>(size), kMinRaster, kMaxRaster);
}

SDL_Texture* TextureCache::get(const std::string& asset, float width, float height) {
    if (asset.empty() || failed_.count(asset)) return nullptr;
    Key key{asset, 0, 0};
    if (isSvg(asset)) {
        // Art seen for the first time, or drawn at the same size two frames running, gets a
        // texture of exactly that size, which draws as a plain copy; art whose size is
        // changing uses the ladder meanwhile.
        const Key exact{asset, std::clamp(static_cast<int>(std::lround(width)), 1, kMaxRaster),
                        std::clamp(static_cast<int>(std::lround(height)), 1, kMaxRaster)};
        requestedNow_.insert(exact);
        const auto first = entries_.lower_bound(Key{asset, 0, 0});
        const bool seenBefore = first != entries_.end() && first->first.asset == asset;
        if (!seenBefore || entries_.count(exact) || requestedBefore_.count(exact))
            key = exact;
        else
            key = {asset, rasterSize(width), rasterSize(height)};
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TextureHandle texture = load(asset, key.width, key.height);
        if (!texture) {
            failed_.insert(asset);
            return nullptr;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
        Entry entry{std::move(texture), static_cast<std::size_t>(w) * h * 4, frame_};
        bytes_ += entry.bytes;
        it = entries_.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

TextureHandle TextureCache::load(const std::string& asset, int width, int height) {
    const std::string path = (assetsDir_ / asset).string();
    SurfaceHandle surface;
    if (isSvg(asset)) {
        surface = rasteriseToBox(path, width, height);
    } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        surface.reset(IMG_Load_RW(file, 1));  // closes the file
    }
    if (!surface) {
        std::cerr << "spudline: cannot draw \"assets/" << asset << "\": " << SDL_GetError() << '\n';
        return nullptr;
    }
    // The renderer's own pixel layout: drawing needs no conversion per pixel.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) {
        std::cerr << "spudline: cannot convert \"assets/" << asset << "\": " << SDL_GetError()
                  << '\n';
        return nullptr;
    }
    // SVG art fills the box it was rasterised for, so an upright sprite copies it unscaled.
    if (isSvg(asset) && (surface->w != width || surface->h != height)) {
        SurfaceHandle box(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (box && SDL_SoftStretchLinear(surface.get(), nullptr, box.get(), nullptr) == 0)
            surface = std::move(box);
    }
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        std::cerr << "spudline: cannot make a texture of \"assets/" << asset
                  << "\": " << SDL_GetError() << '\n';
        return nullptr;
    }
    // Fully opaque art (backgrounds) is copied without blending, which is much cheaper; the
    // drawer blends it only while it is faded.
    SDL_SetTextureBlendMode(texture.get(),
                            opaque(*surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::endFrame() {
    ++frame_;
    std::swap(requestedBefore_, requestedNow_);
    requestedNow_.clear();
    if (bytes_ <= kBudgetBytes) return;
    std::vector<std::map<Key, Entry>::iterator> byAge;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUsed < frame_ - 1) byAge.push_back(it);
    std::sort(byAge.begin(), byAge.end(),
              [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : byAge) {
        if (bytes_ <= kBudgetBytes) break;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

}  // namespace spud::sdl
