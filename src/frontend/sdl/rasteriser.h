// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "frontend/sdl/sdl_handles.h"

// Making pictures of art: free functions over plain values, so that a worker thread touches
// only what it is handed (the request, the settings, an SVG's text, upright pixels) and the
// raster it returns.
namespace spud::sdl {

// Mirror images a raster can hold, so a mirrored sprite still draws as a plain copy.
enum Mirror : int { kNoMirror = 0, kMirrorX = 1, kMirrorY = 2 };

// One picture of one piece of art.
struct RasterKey {
    std::string asset;
    int width;
    int height;
    int column = -1, row = -1;  // a tile of the art, or (-1, -1) for all of it
    int mirror = kNoMirror;
    int turn = -1;          // steps of a turned raster
    bool readable = false;  // kept as pixels, not as a texture
    int fade = 255;         // alpha multiplied into the raster, out of 255
    auto tied() const {
        return std::tie(asset, width, height, column, row, mirror, turn, readable, fade);
    }
    bool operator<(const RasterKey& o) const { return tied() < o.tied(); }
    bool operator==(const RasterKey& o) const { return tied() == o.tied(); }
};

// An SVG file's text with its root element's coordinate box, read once for tiling.
struct SvgSource {
    std::string text;
    std::size_t rootBegin = 0, rootEnd = 0;  // the root `<svg ...>` tag
    float box[4] = {0, 0, 0, 0};             // viewBox x, y, width, height
};

// A rasterised picture, or why there is none.
struct Raster {
    SurfaceHandle surface;
    std::string error;
    bool solid = false;  // fully opaque, and so already in the window's pixel format
};

// What every raster is made with.
struct RasterSettings {
    std::filesystem::path assetsDir;
    int tileSize = 256;                              // side of a tile of big art
    Uint32 opaqueFormat = SDL_PIXELFORMAT_ARGB8888;  // opaque art is kept in this format
};

bool isSvg(const std::string& asset);

// Rasterises `key`. A turned, mirrored or faded key may be given its art rasterised upright at
// its size: the variant is made from those pixels, not from the file. A tile needs `svg`.
Raster rasterise(const RasterSettings& settings, const RasterKey& key, const SvgSource* svg,
                 const SDL_Surface* upright = nullptr);

// The SVG file's text and root box, when it can be tiled (a readable root with a box).
std::optional<SvgSource> readSvgSource(const std::filesystem::path& path);

}  // namespace spud::sdl
