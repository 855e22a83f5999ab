// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/rasteriser.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "frontend/sdl/svg_tag.h"
#include "frontend/sdl/tuning.h"

namespace spud::sdl {

using tuning::kMaxRaster;
using tuning::kMaxSvgBytes;

bool isSvg(const std::string& asset) {
    return asset.size() >= 4 && SDL_strcasecmp(asset.c_str() + asset.size() - 4, ".svg") == 0;
}

namespace {

// The loader rounds its size up, so art meant to be 120 pixels wide can come out 121 wide with
// an empty last column; that column is cut off (it would show as a seam between tiles).
SurfaceHandle rasteriseFile(const std::string& path, int width, int height) {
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
    SurfaceHandle fitted = rasteriseFile(path, width, height);
    if (!fitted || fitted->w <= 0 || fitted->h <= 0) return fitted;
    if (fitted->w < width - 1 && static_cast<long>(fitted->h) * width / fitted->w <= kMaxRaster) {
        if (SurfaceHandle covering = rasteriseFile(path, width, 0)) return covering;
    } else if (fitted->h < height - 1 &&
               static_cast<long>(fitted->w) * height / fitted->h <= kMaxRaster) {
        if (SurfaceHandle covering = rasteriseFile(path, 0, height)) return covering;
    }
    return fitted;
}

// Part of an SVG rasterised as if the whole art were width x height pixels: the root element's
// viewBox is narrowed to the part and the art stretched to fill it exactly, so neighbouring
// parts meet without a seam.
SurfaceHandle rasterisePart(const std::string& text, std::size_t rootBegin, std::size_t rootEnd,
                            const float box[4], int width, int height, const SDL_Rect& part) {
    std::string root = text.substr(rootBegin, rootEnd - rootBegin);
    root = withoutAttributes(root, {"viewBox", "width", "height", "preserveAspectRatio"});
    const double sx = box[2] / width, sy = box[3] / height;
    std::ostringstream attrs;
    attrs.precision(9);
    attrs << " viewBox=\"" << box[0] + part.x * sx << ' ' << box[1] + part.y * sy << ' '
          << part.w * sx << ' ' << part.h * sy << "\" width=\"" << part.w << "\" height=\""
          << part.h << "\" preserveAspectRatio=\"none\"";
    root.insert(4, attrs.str());  // after "<svg"
    const std::string svg = text.substr(0, rootBegin) + root + text.substr(rootEnd);
    SDL_RWops* memory = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!memory) return nullptr;
    SurfaceHandle surface(IMG_LoadSizedSVG_RW(memory, part.w, part.h));
    SDL_RWclose(memory);
    if (!surface || (surface->w == part.w && surface->h == part.h)) return surface;
    // Rounding can add an empty last row or column; keep exactly the part.
    SurfaceHandle cut(
        SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, surface->format->format));
    if (!cut) return nullptr;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect all{0, 0, part.w, part.h};
    SDL_BlitSurface(surface.get(), &all, cut.get(), nullptr);
    return cut;
}

// A copy of 32-bit pixels, read only: the original may be drawn from at the same time.
SurfaceHandle copyOf(const SDL_Surface& from) {
    SurfaceHandle copy(SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, from.format->format));
    if (!copy) return copy;
    for (int y = 0; y < from.h; ++y)
        std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                    static_cast<const Uint8*>(from.pixels) + y * from.pitch,
                    static_cast<std::size_t>(from.w) * 4);
    return copy;
}

// Turns a 32-bit surface into its mirror image left to right, top to bottom, or both.
void mirrorInPlace(SDL_Surface& surface, int mirror) {
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    };
    if (mirror & kMirrorX)
        for (int y = 0; y < surface.h; ++y) std::reverse(row(y), row(y) + surface.w);
    if (mirror & kMirrorY)
        for (int top = 0, bottom = surface.h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + surface.w, row(bottom));
}

// An ARGB8888 surface turned anticlockwise (as seen) by `radians` about its centre, into the
// bounding box of the turned picture with a pixel to spare on each side, with bilinear
// filtering on premultiplied colour so edges fade without dark fringes.
SurfaceHandle turnedSurface(const SDL_Surface& source, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    const int w = source.w, h = source.h;
    const int outW = static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s))) + 2;
    const int outH = static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c))) + 2;
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    auto texel = [&](int x, int y) -> Uint32 {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                               y * source.pitch)[x];
    };
    for (int y = 0; y < outH; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const double sy = y + 0.5 - outH / 2.0;
        for (int x = 0; x < outW; ++x) {
            const double sx = x + 0.5 - outW / 2.0;
            // Screen rows run downwards, so turning anticlockwise as seen maps back this way.
            const double u = c * sx - s * sy + w / 2.0 - 0.5;
            const double v = s * sx + c * sy + h / 2.0 - 0.5;
            if (u <= -1.0 || v <= -1.0 || u >= w || v >= h) {
                row[x] = 0;
                continue;
            }
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            const double fx = u - x0, fy = v - y0;
            const Uint32 p[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                 texel(x0 + 1, y0 + 1)};
            // Clear all round, or inside a flat fill (most of cartoon art): the weighted mix
            // below gives exactly that texel.
            if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) {
                row[x] = 0;
                continue;
            }
            if (p[0] == p[1] && p[0] == p[2] && p[0] == p[3]) {
                row[x] = p[0];
                continue;
            }
            const double weight[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            double a = 0, r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const double pa = (p[i] >> 24) * weight[i];
                a += pa;
                r += ((p[i] >> 16) & 0xff) * pa;
                g += ((p[i] >> 8) & 0xff) * pa;
                b += (p[i] & 0xff) * pa;
            }
            if (a < 0.5) {
                row[x] = 0;
                continue;
            }
            auto byte = [](double value) {
                return static_cast<Uint32>(std::clamp(std::lround(value), 0l, 255l));
            };
            row[x] = byte(a) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
        }
    }
    return out;
}

// Multiplies the alpha of every pixel of an ARGB8888 surface by fade / 255.
void fadeInPlace(SDL_Surface& surface, int fade) {
    const auto by = static_cast<Uint32>(std::clamp(fade, 0, 255));
    for (int y = 0; y < surface.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 alpha = ((row[x] >> 24) * by + 127) / 255;
            row[x] = alpha << 24 | (row[x] & 0x00ffffffu);
        }
    }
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

Raster finished(const RasterSettings& settings, const RasterKey& key, Raster out);

}  // namespace

Raster rasterise(const RasterSettings& settings, const RasterKey& key, const SvgSource* svg,
                 const SDL_Surface* upright) {
    const std::string& asset = key.asset;
    const std::string path = (settings.assetsDir / asset).string();
    const int width = key.width, height = key.height;
    Raster out;
    SurfaceHandle& surface = out.surface;
    if (upright && key.turn >= 0) {
        // The art upright at this size is on hand, as the steps below would make it: turned,
        // mirrored or faded from there, not rasterised again.
        surface = turnedSurface(*upright, key.turn * 2.0 * M_PI / tuning::kTurnSteps);
        if (!surface) out.error = std::string("cannot turn it: ") + SDL_GetError();
        return finished(settings, key, std::move(out));
    }
    if (upright) {
        surface = copyOf(*upright);
        if (!surface) {
            out.error = std::string("cannot copy it: ") + SDL_GetError();
            return out;
        }
        if (key.mirror != kNoMirror) mirrorInPlace(*surface, key.mirror);
        if (key.fade < 255) fadeInPlace(*surface, key.fade);
        return finished(settings, key, std::move(out));
    }
    if (key.column >= 0) {
        const SDL_Rect part{key.column * settings.tileSize, key.row * settings.tileSize,
                            std::min(settings.tileSize, width - key.column * settings.tileSize),
                            std::min(settings.tileSize, height - key.row * settings.tileSize)};
        if (svg)
            surface = rasterisePart(svg->text, svg->rootBegin, svg->rootEnd, svg->box, width,
                                    height, part);
    } else if (isSvg(asset)) {
        surface = rasteriseToBox(path, width, height);
    } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        surface.reset(IMG_Load_RW(file, 1));  // closes the file
    }
    if (!surface && out.error.empty()) out.error = SDL_GetError();
    if (!surface) return out;
    // The renderer's own pixel layout: drawing needs no conversion per pixel.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) {
        out.error = std::string("cannot convert it: ") + SDL_GetError();
        return out;
    }
    // SVG art fills the box it was rasterised for, so an upright sprite copies it unscaled.
    if (isSvg(asset) && key.column < 0 && (surface->w != width || surface->h != height)) {
        SurfaceHandle box(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (box && SDL_SoftStretchLinear(surface.get(), nullptr, box.get(), nullptr) == 0)
            surface = std::move(box);
    }
    if (key.mirror != kNoMirror) mirrorInPlace(*surface, key.mirror);
    if (key.fade < 255) fadeInPlace(*surface, key.fade);
    if (key.turn >= 0) {
        surface = turnedSurface(*surface, key.turn * 2.0 * M_PI / tuning::kTurnSteps);
        if (!surface) out.error = std::string("cannot turn it: ") + SDL_GetError();
    }
    return finished(settings, key, std::move(out));
}

namespace {
Raster finished(const RasterSettings& settings, const RasterKey& key, Raster out) {
    SurfaceHandle& surface = out.surface;
    // Fully opaque art (backgrounds) is copied without blending, which is much cheaper, and
    // kept in the window's pixel format: found out here, off the drawing thread when this
    // runs in the background. Pixels for the drawer's own use stay ARGB8888.
    if (surface && !key.readable && (out.solid = opaque(*surface)) &&
        settings.opaqueFormat != surface->format->format)
        if (SurfaceHandle same{SDL_ConvertSurfaceFormat(surface.get(), settings.opaqueFormat, 0)})
            surface = std::move(same);
    return out;
}
}  // namespace

std::optional<SvgSource> readSvgSource(const std::filesystem::path& path) {
    SvgSource source;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    bool ok = !error && size <= kMaxSvgBytes;
    if (ok) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        source.text = text.str();
        ok = in.good() || in.eof();
    }
    // The root tag: the first "<svg" followed by a space or the tag's end.
    std::size_t begin = std::string::npos;
    for (std::size_t at = source.text.find("<svg"); ok && at != std::string::npos;
         at = source.text.find("<svg", at + 4)) {
        const char next = at + 4 < source.text.size() ? source.text[at + 4] : '\0';
        if (next == '>' || std::isspace(static_cast<unsigned char>(next))) {
            begin = at;
            break;
        }
    }
    const std::size_t end =
        begin == std::string::npos ? std::string::npos : source.text.find('>', begin);
    if (ok && end != std::string::npos) {
        const std::string root = source.text.substr(begin, end - begin);
        source.rootBegin = begin;
        source.rootEnd = end;
        std::string viewBox = attribute(root, "viewBox");
        std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
        std::istringstream box(viewBox);
        ok = static_cast<bool>(box >> source.box[0] >> source.box[1] >> source.box[2] >>
                               source.box[3]);
        if (!ok) {
            // No viewBox: the art's own width and height in user units.
            source.box[0] = source.box[1] = 0.0f;
            source.box[2] = std::strtof(attribute(root, "width").c_str(), nullptr);
            source.box[3] = std::strtof(attribute(root, "height").c_str(), nullptr);
            ok = true;
        }
        ok = ok && std::isfinite(source.box[0]) && std::isfinite(source.box[1]) &&
             source.box[2] > 0.0f && source.box[3] > 0.0f && std::isfinite(source.box[2]) &&
             std::isfinite(source.box[3]);
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;
    return source;
}

}  // namespace spud::sdl
