// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstddef>
#include <cstdint>

// The numbers the drawer and its texture cache choose for themselves, in one place, each with
// why it has its value (docs/performance.md has the measurements behind them).
namespace spud::sdl::tuning {

// --- Sizes of rasters ---
// Raster sizes go up in steps of 2^(1/4) (about 19%): a pulsing or growing sprite shares a
// handful of rasters instead of making one per frame.
inline constexpr float kLadderStepsPerOctave = 4.0f;
// Art first seen smaller than this on a side (a card popping up from nothing) waits for its
// raster in the background; the largest side bounds one raster's memory.
inline constexpr int kMinRaster = 8;
inline constexpr int kMaxRaster = 4096;
// Frames a size or turn must hold before it gets its own raster: a pulsing button pauses at
// the ends of its pulse for a few frames, and should keep sharing the ladder's rasters.
inline constexpr int kHoldFrames = 12;

// --- Turns ---
// Turns are measured in steps of 1/kTurnSteps of a full turn: the resolution an exact turn is
// kept at.
inline constexpr int kTurnSteps = 4096;
// A turning sprite uses the nearest of this many steps a turn: smooth at a wheel's speed.
inline constexpr int kSpinSteps = 64;
// Steps of a turn made along with the one a turning sprite needs, on each side of it, so its
// next steps are ready; and the most those may take together, beyond which it is a piece.
inline constexpr int kNearSteps = 2;
inline constexpr std::size_t kMaxSpinBytes = 8u * 1024u * 1024u;

// --- Big art ---
// Square tiles of big art, in pixels: small enough that little of a backdrop beyond the window's
// edges is rasterised, large enough that a 4K window needs only a few hundred copies.
inline constexpr int kTilePixels = 256;
// Art up to this size on both sides is one texture; beyond it (a backdrop wider than most
// windows), tiles.
inline constexpr int kTileAbove = 2048;
// SVG files read for tiling are at most this long (art files are a few kilobytes).
inline constexpr std::uintmax_t kMaxSvgBytes = 4u * 1024u * 1024u;
// A tiled sprite never draws more tiles than this (a bad tile size cannot stall a frame).
inline constexpr int kMaxTiles = 4096;
// Tiled art moving on screen (a camera pan) has the tiles it will show within this many frames
// made ahead in the background: a quarter second, in which a thread makes a column of them.
inline constexpr long kTileLookaheadFrames = 15;

// --- Threads and memory ---
// Worker threads, which make art in the background and help the drawing thread with the art a
// frame needs now (so at most four threads rasterise at once; the drawing thread keeps a core).
inline constexpr unsigned kMaxBackgroundThreads = 3;
// Pixels of background rasters a frame turns into textures, at most (and at least one raster),
// so a batch arriving at once does not stall one frame.
inline constexpr long kTakePixels = 128 * 1024;
// Textures kept before the least recently used are dropped: above what any scene holds at
// 1080p, so in play art goes at scene changes and when unused.
inline constexpr std::size_t kBudgetBytes = 96u * 1024u * 1024u;
// Frames a turned raster or a tile of big art is kept unused (two seconds): a spin's steps are
// many, and a view the camera has left is not kept for a pan back.
inline constexpr long kUnusedKeptFrames = 120;
// Turned rasters kept past that because the scene came back to them after they went (a plant
// swaying to the same leans, a belt's round of potatoes) take at most this while unused: stage
// 4's round at 1080p takes 6.5 MB, stage 2's plants 2.4; a stage played comes back to more.
inline constexpr std::size_t kKeptTurnsBytes = 8u * 1024u * 1024u;

// --- Planning and drawing a frame ---
// Sprites drawn longer than this many pixels on a side are not drawn (and reported): screen
// positions lose their precision long before, and no scene shows art that large.
inline constexpr float kMaxDrawnPixels = 65536.0f;
// Pixels of pieces a frame samples smoothly, at most: the three buttons of a 1080p finale,
// wobbling as they pulse (a millisecond or two of work); beyond, nearest texel.
inline constexpr long kSmoothPiecePixels = 256 * 1024;
// Planning rounds a frame takes at most: art behind art behind art.
inline constexpr int kPlanningWaves = 4;
// Opaque copies smaller than this share of the window are not worth cutting out of the clear.
inline constexpr long kMinCoverShare = 64;
// Rows of a piece sampled at once: enough to keep the band within a core's own cache.
inline constexpr int kBandRows = 16;

}  // namespace spud::sdl::tuning
