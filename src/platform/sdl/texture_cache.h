#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/sdl/sdl_handles.h"

namespace spud::sdl {

// Art as textures. SVG art is rasterised at the pixel size it is drawn at (while that size
// keeps changing, at the next step of a small ladder of sizes, so a growing or shrinking
// sprite does not rasterise every frame);
// PNG art is loaded once at its own size. Textures are kept by asset and size across scenes;
// the least recently used ones go when the cache grows past its budget.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir);

    // Texture for `asset` drawn at about width x height pixels; null when the art cannot be
    // loaded (reported once on stderr).
    SDL_Texture* get(const std::string& asset, float width, float height);
    // Called once per drawn frame: drops textures beyond the budget, oldest use first.
    void endFrame();
    std::size_t textureCount() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

    // The ladder step a drawn size is rasterised at.
    static int rasterSize(float pixels);

  private:
    struct Key {
        std::string asset;
        int width;
        int height;
        bool operator<(const Key& o) const {
            return std::tie(asset, width, height) < std::tie(o.asset, o.width, o.height);
        }
    };
    struct Entry {
        TextureHandle texture;
        std::size_t bytes = 0;
        long lastUsed = 0;
    };
    TextureHandle load(const std::string& asset, int width, int height);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    std::map<Key, Entry> entries_;
    std::set<std::string> failed_;
    std::set<Key> requestedNow_, requestedBefore_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace spud::sdl
