// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/draw_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace spud::sdl {

namespace {
// FNV-1a over plain bytes: a digest of a quad's vertices or a piece's mapping.
std::uint64_t digest(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}
constexpr std::uint64_t kDigestStart = 14695981039346656037ull;

// The whole pixels a float rectangle may touch, `spill` more on each side, cut to the picture.
SDL_Rect touched(float x0, float y0, float x1, float y1, int spill, int width, int height) {
    const auto clamp = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    if (!(x0 <= x1 && y0 <= y1)) return {};
    const int left = clamp(std::floor(x0) - spill, width),
              top = clamp(std::floor(y0) - spill, height);
    const int right = clamp(std::ceil(x1) + spill, width);
    const int bottom = clamp(std::ceil(y1) + spill, height);
    return {left, top, right - left, bottom - top};
}
}  // namespace

bool DrawnValue::operator==(const DrawnValue& o) const {
    // A picture without a name (one that changes within the frame) is never the same twice.
    return known && o.known && what == o.what && shape == o.shape && path == o.path &&
           flip == o.flip && angle == o.angle && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && target.x == o.target.x &&
           target.y == o.target.y && target.w == o.target.w && target.h == o.target.h &&
           colour.r == o.colour.r && colour.g == o.colour.g && colour.b == o.colour.b &&
           colour.a == o.colour.a && bounds.x == o.bounds.x && bounds.y == o.bounds.y &&
           bounds.w == o.bounds.w && bounds.h == o.bounds.h;
}

std::uint64_t DrawnValue::hash() const {
    std::uint64_t h = digest(kDigestStart, &what, sizeof what);
    h = digest(h, &shape, sizeof shape);
    h = digest(h, &target, sizeof target);
    return digest(h, &source, sizeof source);
}

void drawnValues(const DrawList& list, int width, int height, std::vector<DrawnValue>& out) {
    out.clear();
    out.reserve(list.draws.size());
    for (const PlannedDraw& draw : list.draws) {
        DrawnValue value;
        value.what = draw.from.id;
        value.source = draw.source;
        value.target = draw.target;
        value.colour = draw.colour;
        value.flip = draw.flip;
        value.angle = draw.angle;
        value.path = draw.path;
        if (draw.quad()) {
            // Its pixels are its vertices' (and its texture's, if any).
            std::uint64_t h = kDigestStart;
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (int i = 0; i < draw.vertexCount; ++i) {
                const SDL_Vertex& v = list.vertices[static_cast<std::size_t>(draw.firstVertex + i)];
                h = digest(h, &v.position, sizeof v.position);
                h = digest(h, &v.color, sizeof v.color);
                h = digest(h, &v.tex_coord, sizeof v.tex_coord);
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
            h = digest(h, list.indices.data() + draw.firstIndex,
                       static_cast<std::size_t>(draw.indexCount) * sizeof(int));
            value.shape = h;
            value.known = true;
            value.bounds = touched(x0, y0, x1, y1, 1, width, height);
        } else if (draw.piece >= 0) {
            const PieceJob& piece = list.pieces[static_cast<std::size_t>(draw.piece)];
            std::uint64_t h = digest(kDigestStart, &piece.map, sizeof piece.map);
            h = digest(h, &piece.tint, sizeof piece.tint);
            h = digest(h, &piece.filter, sizeof piece.filter);
            value.what = piece.sourceId;
            value.shape = h;
            value.known = piece.sourceId != 0;
            value.bounds = touched(draw.target.x, draw.target.y, draw.target.x + draw.target.w,
                                   draw.target.y + draw.target.h, 0, width, height);
        } else if (draw.angle != 0.0) {
            // Turned about its centre: within the circle round its corners.
            value.known = draw.from.id != 0;
            const float cx = draw.target.x + draw.target.w / 2.0f;
            const float cy = draw.target.y + draw.target.h / 2.0f;
            const float r = std::hypot(draw.target.w, draw.target.h) / 2.0f;
            value.bounds = touched(cx - r, cy - r, cx + r, cy + r, 1, width, height);
        } else {
            value.known = draw.from.id != 0;
            // A scaled copy's filter may reach a pixel past its edge.
            const bool scaled = static_cast<int>(draw.target.w) != draw.source.w ||
                                static_cast<int>(draw.target.h) != draw.source.h;
            value.bounds = touched(draw.target.x, draw.target.y, draw.target.x + draw.target.w,
                                   draw.target.y + draw.target.h, scaled ? 1 : 0, width, height);
        }
        out.push_back(value);
    }
}

}  // namespace spud::sdl
