// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "frontend/sdl/draw_plan.h"
#include "frontend/sdl/pixel_work.h"
#include "platform/core/math.h"

namespace spud::sdl {

// What a backend draws cheaply, which the planner chooses its paths by.
struct BackendTraits {
    // Faded, turned and mirrored rasters: copies instead of tinted, turned or flipped draws
    // (the software renderer copies far faster than it tints or fills triangles).
    bool fadedRasters = false;
    bool turnedRasters = false;
    bool mirroredRasters = false;
    // Pieces sampled by our own sampler; without them, a quad.
    bool pieces = false;
};

// Where a piece's pixels go: sampled into the window when the frame is drawn, copied from a
// texture it has been sampled into already, or nowhere (draw it as a quad).
struct PieceSlot {
    enum class Kind { Direct, Texture, Cannot } kind = Kind::Cannot;
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
};

// Draws planned frames with SDL: one backend a renderer, chosen by what it does fast.
class DrawBackend {
  public:
    virtual ~DrawBackend() = default;
    virtual BackendTraits traits() const = 0;
    // The frame's picture rectangle in the window (the renderer's viewport and clip).
    virtual void beginFrame(const SDL_Rect& picture) = 0;
    // Each planning round starts over.
    virtual void beginPlanning() {}
    virtual void endPlanning() {}
    // Room for a width x height piece of `job`; with a texture slot it is sampled now.
    virtual PieceSlot placePiece(const PieceJob& job, int width, int height) = 0;
    // The pixels the picture stays in between frames, so that a frame may redraw only what
    // changed (the software renderer's window surface); null when it does not stay.
    virtual const void* keptPixels() const { return nullptr; }
    // Draws `list` over the picture cleared to `background`; with `only`, nothing outside
    // those rectangles (picture pixels) is touched. Counts what it wrote into `work`.
    virtual void draw(const DrawList& list, glm::u8vec4 background,
                      const std::vector<SDL_Rect>* only, PixelWork& work) = 0;
};

}  // namespace spud::sdl
