// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/sdl/rasteriser.h"
#include "frontend/sdl/sdl_handles.h"
#include "frontend/sdl/tuning.h"

namespace spud::sdl {

// Art as textures. SVG art is rasterised at the pixel size it is drawn at (while that size
// keeps changing, at the next step of a small ladder of sizes, so a growing, shrinking or
// pulsing sprite does not rasterise every frame);
// PNG art is loaded once at its own size. Textures are kept by asset and size across scenes;
// the least recently used ones go when the cache grows past its budget. SVG art drawn larger
// than most windows is rasterised in square tiles at its exact size, each tile only once it is
// on screen, so big backdrops are never stretched and their unseen parts cost nothing. Opaque
// art is stored in the window's own pixel format, so drawing it is a plain copy.
//
// With the software renderer, art is kept as the pixels the rasteriser made, on whichever
// thread made them: the drawer copies and blends most of it straight from there, and a
// texture, which costs a copy into fresh memory on the drawing thread, is made only for the
// copies SDL itself has to draw (tinted, scaled, turned as quads).
class TextureCache {
  public:
    // Art as the drawer takes it. Its place in memory holds until endFrame().
    class Art {
      public:
        int width() const { return width_; }
        int height() const { return height_; }
        // Fully opaque: copied, not blended (unless faded).
        bool solid() const { return solid_; }
        // The kept pixels, until a texture is made of them; then null.
        const SDL_Surface* pixels() const { return pixels_.get(); }
        SDL_Surface* pixels() { return pixels_.get(); }
        // The texture made so far, if any.
        SDL_Texture* madeTexture() const { return texture_.get(); }
        // Names these pixels: never given to other pixels while the store lives.
        std::uint64_t id() const { return id_; }

      private:
        friend class TextureCache;
        int width_ = 0, height_ = 0;
        bool solid_ = false;
        // Shared with the background threads while they turn it.
        std::shared_ptr<SDL_Surface> pixels_;
        TextureHandle texture_;
        const std::string* asset_ = nullptr;  // for reports
        std::uint64_t id_ = 0;
    };
    // How art is kept: as pixels where the renderer draws from plain pixels (the software
    // renderer), else as textures. Textures can be asked for on any renderer.
    enum class Keeping { ByRenderer, Textures };
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                 Keeping keeping = Keeping::ByRenderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Mirror images a texture can hold, so a mirrored sprite still draws as a plain copy.
    static constexpr int kNoMirror = sdl::kNoMirror, kMirrorX = sdl::kMirrorX,
                         kMirrorY = sdl::kMirrorY;
    // Texture for `asset` drawn at about width x height pixels, mirrored as asked; null when
    // the art cannot be loaded (reported once on stderr).
    Art* get(const std::string& asset, float width, float height, int mirror = kNoMirror);
    // Whether `asset` drawn upright at width x height pixels is drawn as tiles (SVG art wider
    // or taller than 2048 pixels, or the renderer's texture limit, whose root element the
    // tiler understands).
    bool drawsInTiles(const std::string& asset, int width, int height);
    // The tile in `column`, `row` (tileSize() square, the last ones cut to the art) of `asset`
    // rasterised at width x height pixels in all; null when it cannot be made.
    Art* tile(const std::string& asset, int width, int height, int column, int row);
    // That tile if it is made already (counted as used); null, asking for nothing, if not.
    Art* madeTile(const std::string& asset, int width, int height, int column, int row);
    int tileSize() const { return settings_.tileSize; }
    static constexpr int kTurnSteps = tuning::kTurnSteps;
    static constexpr int kSpinSteps = tuning::kSpinSteps;
    // Texture for `asset` rasterised at width x height pixels and then turned by `turn` steps
    // anticlockwise on screen, its size the turned art's bounding box (the art's centre in
    // the box's centre). A turn held for a few frames is kept at that step; one that keeps
    // changing (a spinning wheel) uses the nearest of 64 steps a turn, its neighbours made
    // along with it. Null (draw it as a quad instead) while the size keeps changing too, or
    // when the steps of a spin would take too much memory, or when the art cannot be loaded.
    Art* turned(const std::string& asset, float width, float height, int turn);
    // `asset` at the ladder step for width x height pixels (PNG art at its own size) as pixels
    // this code can read, ARGB8888, for pieces the drawer samples itself (turned while growing,
    // tinted particles). Null while it is being made in the background, or when the art
    // cannot be loaded.
    // `id`, when given, gets the pixels' name (Art::id).
    const SDL_Surface* pixels(const std::string& asset, float width, float height,
                              std::uint64_t* id = nullptr);
    // SVG `asset` at exactly width x height pixels, mirrored as asked, with its alpha multiplied
    // by fade / 255 in the raster itself, once that size and fade have held for a few frames
    // (a marker left at 30 % for a whole stage): copying it needs no per-pixel tint, which the
    // software renderer does several times slower. Null before, or while it is made in the
    // background: tint the plain texture meanwhile.
    Art* faded(const std::string& asset, float width, float height, int mirror, int fade);
    // While planning, textures not yet made are noted and null is returned; finishPlanning()
    // then rasterises all of them at once, on several threads, and says how many it made
    // (if any, the frame is planned again with them).
    void startPlanning();
    // Asks for `asset` at width x height pixels, mirrored as given, to be rasterised on a
    // background thread, for art not on screen yet (a figure about to walk in, a dialog
    // waiting beside the view): it is ready when it shows, and no frame waits for it.
    void prefetch(const std::string& asset, float width, float height, int mirror = kNoMirror);
    // The same for the spin step turned() would take for `asset` at width x height pixels,
    // turned by `turn` steps (a sprite waiting turned off screen).
    void prefetchTurned(const std::string& asset, float width, float height, int turn);
    // The same for pixels() of `asset` at about width x height (particles about to burst).
    void prefetchPixels(const std::string& asset, float width, float height);
    // The same for one tile (as tile() takes it): the other frames of a tiled sprite's
    // animation, so a frame change does not rasterise a row of tiles on the spot.
    void prefetchTile(const std::string& asset, int width, int height, int column, int row);
    // Patient: every frame waits for the art being made in the background and no size stands
    // in for another, so a picture depends on the game state alone (screenshots). Otherwise a
    // new size of art already shown is drawn from its nearest size until it is made.
    void setPatient(bool patient) { patient_ = patient; }
    bool patient() const { return patient_; }
    std::size_t finishPlanning();
    // The texture of `art`, made now from its pixels if it has none yet (a streaming one with
    // the software renderer, so its pixels stay readable); null when it cannot be made
    // (reported once).
    SDL_Texture* texture(Art& art);
    // Called once per drawn frame: drops turned rasters and tiles unused for two seconds
    // (but turned rasters the scene has come back to once they went, as a swaying plant
    // does), and textures beyond the budget, oldest use first.
    void endFrame();
    // Called before the first frame of another scene is drawn: what the last scene queued for
    // the background and has not started is dropped, and once this frame is planned (or at its
    // end) so is every picture that neither this frame drew nor a prefetch asked for. Scenes
    // share little art, and a child playing on should not carry every stage's pictures along.
    void startScene();
    std::size_t textureCount() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    // Blocks until the background rasteriser has made everything queued; what it made is
    // taken into textures by the next frames as usual.
    void waitForBackground();
    // Seconds the background rasteriser has spent making pictures so far (for benchmarks).
    double backgroundSeconds() const;
    // Rasters made so far, on any thread (a scene left alone should stop making them).
    std::size_t rastersMade() const;

    // The ladder step a drawn size is rasterised at.
    static int rasterSize(float pixels);

  private:
    using Key = RasterKey;
    // A key's fields naming the asset without a copy of its name: what a frame looks up
    // (a key, and so a copy, is made only to keep or queue a raster).
    struct KeyRef {
        const std::string& asset;
        int width, height, column = -1, row = -1, mirror = kNoMirror, turn = -1;
        bool readable = false;
        int fade = 255;
        KeyRef(const std::string& name, int w, int h, int c = -1, int r = -1, int m = kNoMirror,
               int t = -1)
            : asset(name), width(w), height(h), column(c), row(r), mirror(m), turn(t) {}
        KeyRef(const Key& k)  // NOLINT(google-explicit-constructor): any key can be looked up
            : asset(k.asset),
              width(k.width),
              height(k.height),
              column(k.column),
              row(k.row),
              mirror(k.mirror),
              turn(k.turn),
              readable(k.readable),
              fade(k.fade) {}
        Key key() const {
            return Key{asset, width, height, column, row, mirror, turn, readable, fade};
        }
        auto tied() const {
            return std::tie(asset, width, height, column, row, mirror, turn, readable, fade);
        }
    };
    // Where an asset's keys begin.
    struct AssetOf {
        const std::string& asset;
    };
    // Orders keys as RasterKey does, so either of the above finds them.
    struct KeyOrder {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a < b; }
        bool operator()(const Key& a, const KeyRef& b) const { return a.tied() < b.tied(); }
        bool operator()(const KeyRef& a, const Key& b) const { return a.tied() < b.tied(); }
        bool operator()(const Key& a, const AssetOf& b) const { return a.asset < b.asset; }
        bool operator()(const AssetOf& a, const Key& b) const { return a.asset < b.asset; }
    };
    struct Entry {
        Art art;  // readable keys keep pixels only
        std::size_t bytes = 0;
        long lastUsed = 0;
        // A turned raster made again after it went unused: kept while its scene lasts.
        bool comesBack = false;
    };
    // Keeps a raster made on the drawing thread, or reports once why the art cannot be drawn;
    // whether it is kept.
    bool keepOrReport(const Key& key, Raster raster);
    // Rasterises `key` on this thread and keeps it; whether that worked.
    bool makeNow(const Key& key);
    // For a turned, mirrored or faded key, the pixels of its art already kept upright and
    // unmirrored at its size, when they are (shared, so a background thread may read them).
    std::shared_ptr<const SDL_Surface> uprightPixels(const KeyRef& key) const;
    // Whether some raster of `asset` has been made already (it has been on screen).
    bool shown(const std::string& asset) const;
    // Once art has been on screen, a new raster of it is made in the background so that no
    // frame waits for it: true when `key` was queued so. Patient frames and art not shown yet
    // make it with the frame instead.
    bool deferToBackground(const KeyRef& key);
    // Keeps a finished raster: as pixels for a readable key or when art is kept as pixels,
    // else as a texture.
    void keepRaster(const Key& key, Raster raster);
    TextureHandle toTexture(SDL_Surface& surface, bool solid, const std::string& asset);
    Art* find(const KeyRef& key);
    // The made raster of `key`, counted as used; null when there is none.
    Art* made(const KeyRef& key);
    // The key of pixels() for `asset` at about width x height.
    static KeyRef readableKey(const std::string& asset, float width, float height);
    const SvgSource* svgSource(const std::string& asset);

    SDL_Renderer* renderer_;
    RasterSettings settings_;  // fixed once made; the workers rasterise with copies
    std::map<Key, Entry, KeyOrder> entries_;
    std::set<std::string> failed_;
    std::map<std::string, SvgSource> svgSources_;
    std::set<std::string> notTileable_;
    // With the software renderer, art is kept as pixels, and textures made of them are
    // streaming ones, whose pixels the drawer can still read.
    bool keepPixels_ = false;
    int tileAbove_ = tuning::kTileAbove;
    // Exact sizes and turns asked for: how many frames running, up to the frame asked in
    // last (kept from frame to frame, so asking again allocates nothing).
    struct Held {
        long frame = 0;
        int frames = 0;
    };
    std::map<Key, Held, KeyOrder> held_;
    bool heldStill(const KeyRef& exact);
    bool planning_ = false;
    std::set<Key> wanted_;
    // The worker threads: the "needed now" lane first (a batch the drawing thread is waiting
    // for), then the background queue. Workers touch only what a batch or a queued item hands
    // them (keys, sources, upright pixels, the rasters they fill) and the queue under mutex_.
    void work();
    bool startWorkers();  // false: no thread could be started
    struct NowBatch {
        const RasterSettings* settings = nullptr;
        std::vector<Key> keys;
        std::vector<const SvgSource*> sources;
        std::vector<std::shared_ptr<const SDL_Surface>> uprights;
        std::vector<Raster> rasters;
        std::atomic<std::size_t> next{0};
        int helpers = 0;  // workers inside rasteriseUnclaimed(), under mutex_
        void rasteriseUnclaimed();
    };
    NowBatch* now_ = nullptr;  // under mutex_
    std::condition_variable nowDone_;
    // The background rasteriser: keys waiting, pictures made, and the keys in either.
    void takeFinished();
    // Waits (holding `lock` on mutex_) until nothing is queued or being made.
    void waitUntilIdle(std::unique_lock<std::mutex>& lock);
    // `whileAsked`: the raster is only wanted while frames keep asking for it (a size a sprite
    // passes through); it is dropped unmade once they stop.
    bool queueInBackground(const Key& key, const SvgSource* svg = nullptr, bool whileAsked = false);
    // The art's nearest raster to draw scaled at `drawn` (its size on screen) for `key` while
    // that is made in the background (or, for a size `passing` by, for good when it is near
    // enough); null when there is none.
    Art* standIn(const KeyRef& key, const KeyRef& drawn, bool passing);
    bool patient_ = false;
    int busy_ = 0;  // background threads making a picture now
    std::condition_variable idle_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    struct Queued {
        Key key;
        const SvgSource* svg;  // for tiles
        bool whileAsked = false;
        std::shared_ptr<const SDL_Surface> upright;  // for turns, mirrors and fades
    };
    std::map<Key, long> askedAt_;  // the last frame that asked for a `whileAsked` key
    long frameNow_ = 0;            // frame_, as the background thread sees it
    std::deque<Queued> queued_;
    std::vector<std::pair<Key, Raster>> finished_;
    std::set<Key> inBackground_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    double backgroundSeconds_ = 0.0;
    std::size_t rastersMade_ = 0;  // under mutex_
    // Turned rasters this scene dropped unused: one asked for again is kept from then on.
    std::set<Key> droppedTurns_;
    std::size_t bytes_ = 0;
    std::uint64_t lastId_ = 0;  // of the art kept last
    long frame_ = 0;
    bool sceneStarting_ = false;  // this frame is a new scene's first
    // Drops the last scene's art once a new scene's first frame has asked for its own.
    void dropOldScenesArt();
    template <typename Drop>
    void dropWhere(Drop drop);
};

}  // namespace spud::sdl
