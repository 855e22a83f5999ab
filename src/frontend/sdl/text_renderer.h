// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "frontend/sdl/sdl_handles.h"

namespace spud::sdl {

// Text drawn with the game's font, rasterised white at the pixel size it is shown at (tinted
// when drawn). Textures are kept while they are in use and dropped a while after.
class TextRenderer {
  public:
    // Opens the first .ttf or .otf font in `fontsDir` (by name); without one, text is not
    // drawn and one line on stderr says so.
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontsDir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool hasFont() const { return font_ != nullptr; }
    // Texture of `text` in `colour` (its alpha is left to the copy), whose lines are
    // `lineHeight` pixels apart, wrapped at `wrapWidth` pixels (0: only at line breaks), lines
    // aligned -1 left, 0 centre, 1 right. The colour is in the pixels, so an opaque text is
    // copied untinted (a tinted copy costs the software renderer several times as much), and
    // with the software renderer the texture is a streaming one, which the drawer can blend
    // itself.
    SDL_Texture* get(const std::string& text, float lineHeight, float wrapWidth, int align,
                     SDL_Color colour);
    // The same with a name for its pixels, never given to other pixels (0 with no texture).
    struct Named {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0;
    };
    Named getNamed(const std::string& text, float lineHeight, float wrapWidth, int align,
                   SDL_Color colour);
    void endFrame();

  private:
    struct Key {
        std::string text;
        int pointSize;
        int wrap;
        int align;
        Uint32 rgb;
        bool operator<(const Key& o) const {
            return std::tie(text, pointSize, wrap, align, rgb) <
                   std::tie(o.text, o.pointSize, o.wrap, o.align, o.rgb);
        }
    };
    struct Entry {
        TextureHandle texture;
        long lastUsed = 0;
        std::uint64_t id = 0;
    };

    SDL_Renderer* renderer_;
    bool streaming_ = false;  // textures the drawer can read (the software renderer's)
    FontHandle font_;
    float lineSkipPerPoint_ = 1.0f;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
    std::uint64_t lastId_ = 0;
};

}  // namespace spud::sdl
