// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "frontend/sdl/software/own_copy.h"
#include "platform/core/printable.h"

namespace spud::sdl {

namespace {
constexpr int kMeasurePoints = 100;
constexpr int kMaxPoints = 1000;
// Frames a text texture may go unused before it is dropped.
constexpr long kKeepFrames = 120;

// Why a text could not be drawn, also where the libraries leave no message of their own.
std::string failureReason(const SDL_Surface* surface, const std::string& renderError, int points) {
    if (!surface) {
        if (!renderError.empty()) return renderError;
        return "the font library could not lay it out at " + std::to_string(points) + " points";
    }
    const std::string why = SDL_GetError();
    return "the renderer refused a " + std::to_string(surface->w) + "x" +
           std::to_string(surface->h) + " pixel texture" + (why.empty() ? "" : " (" + why + ")");
}

std::filesystem::path firstFont(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> fonts;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ttf" || ext == ".otf"))
            fonts.push_back(entry.path());
    }
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? std::filesystem::path() : fonts.front();
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontsDir)
    : renderer_(renderer) {
    SDL_RendererInfo info{};
    streaming_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const auto path = firstFont(fontsDir);
    if (path.empty()) {
        std::cerr << "spudline: no .ttf font in \"" << fontsDir.string()
                  << "\"; texts are not drawn\n";
        return;
    }
    font_.reset(TTF_OpenFont(path.string().c_str(), kMeasurePoints));
    if (!font_) {
        std::cerr << "spudline: cannot open the font \"" << path.string()
                  << "\": " << TTF_GetError() << "; texts are not drawn\n";
        return;
    }
    lineSkipPerPoint_ =
        static_cast<float>(std::max(1, TTF_FontLineSkip(font_.get()))) / kMeasurePoints;
}

TextRenderer::~TextRenderer() = default;

SDL_Texture* TextRenderer::get(const std::string& text, float lineHeight, float wrapWidth,
                               int align, SDL_Color colour) {
    return getNamed(text, lineHeight, wrapWidth, align, colour).texture;
}

TextRenderer::Named TextRenderer::getNamed(const std::string& text, float lineHeight,
                                           float wrapWidth, int align, SDL_Color colour) {
    if (!font_ || text.empty()) return {};
    const int points =
        std::clamp(static_cast<int>(std::lround(lineHeight / lineSkipPerPoint_)), 1, kMaxPoints);
    Key key{text, points, std::max(0, static_cast<int>(std::lround(wrapWidth))), align,
            static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_SetFontSize(font_.get(), points);
        TTF_SetFontWrappedAlign(font_.get(), align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                             : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
        SDL_ClearError();
        SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(
            font_.get(), text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255},
            static_cast<Uint32>(key.wrap)));
        const std::string renderError = surface ? "" : SDL_GetError();
        TextureHandle texture;
        if (surface && streaming_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
            texture = readableTexture(renderer_, *surface);
        if (surface && !texture)
            texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!texture) {
            std::cerr << "spudline: cannot draw the text \"" << printableExcerpt(text)
                      << "\": " << failureReason(surface.get(), renderError, points) << '\n';
        } else {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
        it = entries_.emplace(std::move(key), Entry{std::move(texture), frame_, ++lastId_}).first;
    }
    it->second.lastUsed = frame_;
    if (!it->second.texture) return {};
    return {it->second.texture.get(), it->second.id};
}

void TextRenderer::endFrame() {
    ++frame_;
    std::erase_if(entries_,
                  [&](const auto& item) { return item.second.lastUsed < frame_ - kKeepFrames; });
}

}  // namespace spud::sdl
