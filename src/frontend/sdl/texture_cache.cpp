// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "frontend/sdl/rasteriser.h"
#include "frontend/sdl/software/own_copy.h"
#include "frontend/sdl/tuning.h"
#include "platform/core/printable.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace spud::sdl {

namespace {
using namespace tuning;  // NOLINT: the cache's own numbers

const float kLadderStep = std::exp2(1.0f / kLadderStepsPerOctave);
// A drawn size in whole pixels, as exact rasters take it.
int exactSide(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxRaster);
}
constexpr int kPerSpinStep = TextureCache::kTurnSteps / TextureCache::kSpinSteps;
int nearestSpinStep(int turn) {
    turn =
        ((turn % TextureCache::kTurnSteps) + TextureCache::kTurnSteps) % TextureCache::kTurnSteps;
    return (turn + kPerSpinStep / 2) / kPerSpinStep * kPerSpinStep % TextureCache::kTurnSteps;
}
// Whether the steps of a spin of art this size fit the memory allowed them.
bool spinFits(int width, int height) {
    const std::size_t diagonal =
        static_cast<std::size_t>(width) * width + static_cast<std::size_t>(height) * height;
    return diagonal * 4 * (2 * kNearSteps + 1) <= kMaxSpinBytes;
}

// Rasterising leaves its scratch memory in the heap of the thread that did it; glibc keeps
// a heap per thread and holds on to freed memory, so it is handed back to the system after a
// batch (other C libraries return it by themselves).
void releaseScratchMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, Keeping keeping)
    : renderer_(renderer) {
    settings_.assetsDir = std::move(assetsDir);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
    keepPixels_ = keeping == Keeping::ByRenderer && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Tiles never exceed what the renderer can hold in one texture.
    const int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : kMaxRaster,
                               info.max_texture_height > 0 ? info.max_texture_height : kMaxRaster);
    settings_.tileSize = std::clamp(limit, 1, kTilePixels);
    tileAbove_ = std::clamp(limit, 1, kTileAbove);
    // Opaque art in the window's pixel format copies without conversion, when the renderer
    // takes textures in that format.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : 0;
    if (SDL_BYTESPERPIXEL(windowFormat) != 4 || SDL_ISPIXELFORMAT_INDEXED(windowFormat)) return;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == windowFormat) settings_.opaqueFormat = windowFormat;
}

TextureCache::~TextureCache() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : workers_) thread.join();
}

void TextureCache::prefetch(const std::string& asset, float width, float height, int mirror) {
    if (!isSvg(asset) || failed_.count(asset)) return;
    const KeyRef key{asset, exactSide(width), exactSide(height), -1, -1, mirror};
    if (!made(key)) queueInBackground(key.key());
}

void TextureCache::prefetchTurned(const std::string& asset, float width, float height, int turn) {
    if (!isSvg(asset) || failed_.count(asset)) return;
    const int w = exactSide(width);
    const int h = exactSide(height);
    const int step = nearestSpinStep(turn);
    // Near upright, the upright art is the step (see turned()).
    if (step == 0 || !spinFits(w, h)) return;
    const KeyRef key{asset, w, h, -1, -1, kNoMirror, step};
    if (!made(key)) queueInBackground(key.key());
}

TextureCache::KeyRef TextureCache::readableKey(const std::string& asset, float width,
                                               float height) {
    KeyRef key{asset, 0, 0, -1, -1, kNoMirror};
    key.readable = true;
    if (isSvg(asset)) {
        key.width = rasterSize(width);
        key.height = rasterSize(height);
    }
    return key;
}

void TextureCache::prefetchPixels(const std::string& asset, float width, float height) {
    if (failed_.count(asset)) return;
    const KeyRef key = readableKey(asset, width, height);
    if (!made(key)) queueInBackground(key.key());
}

void TextureCache::prefetchTile(const std::string& asset, int width, int height, int column,
                                int row) {
    if (failed_.count(asset) || width <= 0 || height <= 0 || column < 0 || row < 0 ||
        static_cast<long>(column) * settings_.tileSize >= width ||
        static_cast<long>(row) * settings_.tileSize >= height ||
        !drawsInTiles(asset, width, height))
        return;
    const KeyRef key{asset, width, height, column, row};
    if (made(key)) return;  // kept while its sprite is on screen
    queueInBackground(key.key(), svgSource(asset));
}

bool TextureCache::queueInBackground(const Key& key, const SvgSource* svg, bool whileAsked) {
    // Art asked for ahead that is made already is as good as used: it is about to show.
    if (const auto made = entries_.find(key); made != entries_.end()) {
        made->second.lastUsed = frame_;
        return true;
    }
    {
        const std::lock_guard lock(mutex_);
        if (whileAsked) askedAt_[key] = frame_;
        if (!inBackground_.insert(key).second) return true;
        std::shared_ptr<const SDL_Surface> upright = uprightPixels(key);
        // Pixels for the drawer's own pieces go first: one of them stands in for many
        // turned rasters.
        if (key.readable)
            queued_.push_front({key, svg, whileAsked, std::move(upright)});
        else
            queued_.push_back({key, svg, whileAsked, std::move(upright)});
    }
    if (!startWorkers()) {
        const std::lock_guard lock(mutex_);
        queued_.clear();  // without a thread, art is made when it shows
        inBackground_.clear();
        return false;
    }
    wake_.notify_one();
    return true;
}

bool TextureCache::startWorkers() {
    if (!workers_.empty()) return true;
    // A few threads, so a row of plants starting to sway gets its turned rasters within a few
    // frames; the drawing thread keeps a core of its own.
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 2u, kMaxBackgroundThreads + 1) - 1;
    for (unsigned t = 0; t < threads; ++t) {
        try {
            workers_.emplace_back([this] {
                work();
                // SDL keeps a thread's last error for it; it frees that itself only for
                // threads it started.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            break;  // fewer threads, same pictures
        }
    }
    return !workers_.empty();
}

TextureCache::Art* TextureCache::standIn(const KeyRef& key, const KeyRef& drawn, bool passing) {
    // Only once the frame's own art is known (not while planning a first sight) and never for
    // pictures that must not depend on timing.
    if (patient_ || key.column >= 0 || entries_.find(key) != entries_.end()) return nullptr;
    Entry* best = nullptr;
    Entry* shrinks = nullptr;  // the least raster from the drawn size up to twice that
    long bestDistance = 0;
    for (auto it = entries_.lower_bound(AssetOf{key.asset});
         it != entries_.end() && it->first.asset == key.asset; ++it) {
        const Key& k = it->first;
        if (k.column >= 0 || k.mirror != key.mirror || k.turn >= 0 || k.readable || k.fade < 255)
            continue;
        const long distance = std::abs(k.width - drawn.width) + std::abs(k.height - drawn.height);
        if (!best || distance < bestDistance) {
            best = &it->second;
            bestDistance = distance;
        }
        const bool covers = k.width >= drawn.width && k.height >= drawn.height &&
                            k.width <= 2 * drawn.width && k.height <= 2 * drawn.height;
        if (covers && (!shrinks || k.width < shrinks->art.width())) shrinks = &it->second;
    }
    if (!best) return nullptr;
    if (passing) {
        // A size passed on the way down from a raster at most twice as large (a card popping
        // up towards the size it has already) is shrunk from that one: the linear filter still
        // reads every pixel of it, so it looks as its own raster would. A size passed near one
        // the art has (less than a step of the ladder off each side, as an elastic overshoot
        // is) takes that one: a raster of its own would look no different. Either way a
        // sprite popping up does not pile up rasters of every size it passes.
        const auto near = [](int has, int wants) {
            return has <= wants * kLadderStep && has * kLadderStep >= wants;
        };
        Entry* kept = shrinks;
        if (!kept && near(best->art.width(), drawn.width) && near(best->art.height(), drawn.height))
            kept = best;
        if (kept) {
            kept->lastUsed = frame_;
            return &kept->art;
        }
    }
    // A size passed on the way (a sprite growing through the ladder) is dropped from the
    // queue once no frame asks for it, so the size it settles at is not kept waiting.
    if (!queueInBackground(key.key(), nullptr, true)) return nullptr;
    best->lastUsed = frame_;
    return &best->art;
}

void TextureCache::NowBatch::rasteriseUnclaimed() {
    for (std::size_t i; (i = next.fetch_add(1)) < keys.size();) {
        try {
            rasters[i] = rasterise(*settings, keys[i], sources[i], uprights[i].get());
        } catch (const std::exception& e) {
            rasters[i].error = e.what();
        }
    }
}

void TextureCache::work() {
    // Fixed once the cache is made; the worker keeps its own copy.
    const RasterSettings settings = settings_;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || now_ || !queued_.empty(); });
        if (stopping_) return;
        if (now_) {
            // The "needed now" lane: art the frame being drawn waits for comes before any
            // background work.
            NowBatch& batch = *now_;
            ++batch.helpers;
            lock.unlock();
            batch.rasteriseUnclaimed();
            lock.lock();
            --batch.helpers;
            nowDone_.notify_all();
            // Not to be taken again by this thread: the batch is finished or being finished.
            while (now_ == &batch && !stopping_) wake_.wait(lock);
            continue;
        }
        const Key key = queued_.front().key;
        const SvgSource* svg = queued_.front().svg;
        const std::shared_ptr<const SDL_Surface> upright = queued_.front().upright;
        const bool whileAsked = queued_.front().whileAsked;
        queued_.pop_front();
        if (whileAsked) {
            const auto asked = askedAt_.find(key);
            const bool stale = asked == askedAt_.end() || asked->second < frameNow_ - 1;
            if (asked != askedAt_.end()) askedAt_.erase(asked);
            if (stale) {
                inBackground_.erase(key);
                if (queued_.empty() && busy_ == 0) idle_.notify_all();
                continue;
            }
        }
        ++busy_;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        Raster raster;
        try {
            raster = rasterise(settings, key, svg, upright.get());
        } catch (const std::exception& e) {
            raster.error = e.what();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        lock.lock();
        finished_.emplace_back(key, std::move(raster));
        backgroundSeconds_ += took.count();
        ++rastersMade_;
        --busy_;
        if (queued_.empty() && busy_ == 0) {
            idle_.notify_all();
            // Idle: hand back what rasterising left behind.
            lock.unlock();
            releaseScratchMemory();
            lock.lock();
        }
    }
}

void TextureCache::waitForBackground() {
    std::unique_lock lock(mutex_);
    waitUntilIdle(lock);
}

void TextureCache::waitUntilIdle(std::unique_lock<std::mutex>& lock) {
    idle_.wait(lock, [this] { return queued_.empty() && busy_ == 0; });
}

double TextureCache::backgroundSeconds() const {
    std::lock_guard lock(mutex_);
    return backgroundSeconds_;
}

std::size_t TextureCache::rastersMade() const {
    std::lock_guard lock(mutex_);
    return rastersMade_;
}

void TextureCache::takeFinished() {
    std::vector<std::pair<Key, Raster>> done;
    {
        std::unique_lock lock(mutex_);
        if (patient_) waitUntilIdle(lock);
        if (patient_ || keepPixels_) {
            // Kept as they are, pictures cost the frame nothing.
            done.swap(finished_);
        } else {
            // Turning pictures into textures costs a copy of each, in fresh memory: a frame
            // takes up to a budget of them, the rest wait for the next frames. A raster that
            // would take the frame past the budget waits, unless it is the frame's first.
            std::size_t take = 0;
            for (long pixels = 0; take < finished_.size(); ++take) {
                const SDL_Surface* surface = finished_[take].second.surface.get();
                const long area = surface ? static_cast<long>(surface->w) * surface->h : 0;
                if (take > 0 && pixels + area > kTakePixels) break;
                pixels += area;
            }
            done.assign(std::make_move_iterator(finished_.begin()),
                        std::make_move_iterator(finished_.begin() + static_cast<long>(take)));
            finished_.erase(finished_.begin(), finished_.begin() + static_cast<long>(take));
        }
        for (const auto& [key, raster] : done) {
            inBackground_.erase(key);
            askedAt_.erase(key);
        }
    }
    // Art that failed is reported when it is drawn.
    for (auto& [key, raster] : done)
        if (raster.surface && !entries_.count(key) && !failed_.count(key.asset))
            keepRaster(key, std::move(raster));
}

int TextureCache::rasterSize(float pixels) {
    if (!(pixels > kMinRaster)) return kMinRaster;
    const float step = std::ceil(std::log2(pixels) * kLadderStepsPerOctave - 1e-4f);
    const float size = std::ceil(std::exp2(step / kLadderStepsPerOctave));
    return std::clamp(static_cast<int>(size), kMinRaster, kMaxRaster);
}

TextureCache::Art* TextureCache::get(const std::string& asset, float width, float height,
                                     int mirror) {
    if (asset.empty() || failed_.count(asset)) return nullptr;
    if (!isSvg(asset)) return find(Key{asset, 0, 0, -1, -1, mirror});
    {
        // Art seen for the first time, or drawn at the same size for a few frames running,
        // gets a texture of exactly that size, which draws as a plain copy; art whose size is
        // changing uses the ladder meanwhile.
        const KeyRef exact{asset, exactSide(width), exactSide(height), -1, -1, mirror};
        // Art not shown yet that first appears smaller than the least raster size (a card
        // popping up from nothing) hardly shows: made in the background, not with the frame.
        if (!patient_ && !shown(asset) && (exact.width < kMinRaster || exact.height < kMinRaster)) {
            queueInBackground(exact.key());
            return nullptr;
        }
        // So does a mirror image of art kept at this size, which is made from those pixels.
        const bool settled = heldStill(exact) || (mirror != kNoMirror && uprightPixels(exact));
        // A new size of art already on screen: the nearest size it has stands in (scaled)
        // while the new one is made in the background, so no frame waits for it.
        if (settled) {
            if (Art* near = standIn(exact, exact, false)) return near;
            return find(exact);
        }
        const KeyRef key{asset, rasterSize(width), rasterSize(height), -1, -1, mirror};
        if (Art* near = standIn(key, exact, true)) return near;
        return find(key);
    }
}

TextureCache::Art* TextureCache::faded(const std::string& asset, float width, float height,
                                       int mirror, int fade) {
    if (asset.empty() || failed_.count(asset) || !isSvg(asset) || fade < 0 || fade >= 255)
        return nullptr;
    KeyRef key{asset, exactSide(width), exactSide(height), -1, -1, mirror};
    key.fade = fade;
    if (!heldStill(key)) return nullptr;
    if (Art* art = made(key)) return art;
    // Once the art is on screen, made in the background (the plain texture tinted meanwhile).
    return deferToBackground(key) ? nullptr : find(key);
}

TextureCache::Art* TextureCache::turned(const std::string& asset, float width, float height,
                                        int turn) {
    if (asset.empty() || failed_.count(asset)) return nullptr;
    turn = ((turn % kTurnSteps) + kTurnSteps) % kTurnSteps;
    const int w = exactSide(width);
    const int h = exactSide(height);
    // The size is followed as the upright art's size is (the same key), so a wobble passing
    // through upright keeps its count: while it keeps changing (a button spinning in as it
    // grows) no turned raster would be used twice, so there is none.
    const KeyRef size{asset, w, h, -1, -1, kNoMirror};
    const KeyRef exact{asset, w, h, -1, -1, kNoMirror, turn};
    // (A raster made for exactly this turn and size is used whatever the count: the art
    // rasterised for this very frame.)
    if (!heldStill(size) && !entries_.count(exact)) return nullptr;
    // Once the art is on screen, a turned raster not made yet is made in the background and
    // the sprite drawn as a quad meanwhile.
    auto use = [&](const KeyRef& key) -> Art* {
        return !entries_.count(key) && deferToBackground(key) ? nullptr : find(key);
    };
    if (heldStill(exact)) return use(exact);
    // Turning at a steady size (a wheel, a wobbling button): the nearest of the spin's steps,
    // so a turn on its way does not make a raster every frame. Art too large to keep its
    // steps turns as quads.
    if (!spinFits(w, h)) return nullptr;
    const int coarse = nearestSpinStep(turn);
    const KeyRef spin{asset, w, h, -1, -1, kNoMirror, coarse};
    const bool spinMade = entries_.count(spin) > 0;
    // Within half a step of upright (a sway setting off), the nearest step is the upright art
    // itself, as its turn would make it but for the border. Else the step itself, asked for
    // first, so that in the background it is made before the steps next to it.
    Art* art = nullptr;
    if (auto upright = entries_.find(size); coarse == 0 && upright != entries_.end()) {
        upright->second.lastUsed = frame_;
        art = &upright->second.art;
    } else {
        art = use(spin);
    }
    // The steps next to it are made along with it (in the background once the art is on
    // screen, else in parallel in this frame).
    if (!spinMade)
        for (int near = -kNearSteps; near <= kNearSteps; ++near) {
            const KeyRef step{asset,
                              w,
                              h,
                              -1,
                              -1,
                              kNoMirror,
                              (coarse + near * kPerSpinStep + kTurnSteps) % kTurnSteps};
            if (entries_.count(step) || step.turn == coarse) continue;
            if (!deferToBackground(step) && planning_) wanted_.insert(step.key());
        }
    return art;
}

bool TextureCache::heldStill(const KeyRef& exact) {
    auto it = held_.find(exact);
    if (it == held_.end()) it = held_.emplace(exact.key(), Held{frame_ - 2, 0}).first;
    Held& asked = it->second;
    if (asked.frame != frame_) {
        // The first ask in this frame: one more frame running if it was asked in the last.
        asked.frames = (asked.frame == frame_ - 1 ? asked.frames : 0) + 1;
        asked.frame = frame_;
    }
    const int held = asked.frames;
    if (held >= kHoldFrames) return true;
    // Art seen for the first time is rasterised at its exact size (or turn) straight away.
    return !shown(exact.asset) || entries_.find(exact) != entries_.end();
}

TextureCache::Art* TextureCache::made(const KeyRef& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.art;
}

TextureCache::Art* TextureCache::find(const KeyRef& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (planning_) {
            wanted_.insert(key.key());
            return nullptr;
        }
        if (!makeNow(key.key())) return nullptr;
        it = entries_.find(key);
    }
    it->second.lastUsed = frame_;
    return &it->second.art;
}

void TextureCache::keepRaster(const Key& key, Raster raster) {
    SDL_Surface& surface = *raster.surface;
    Entry entry;
    entry.lastUsed = frame_;
    Art& art = entry.art;
    art.width_ = surface.w;
    art.height_ = surface.h;
    art.solid_ = raster.solid;
    art.id_ = ++lastId_;
    if (key.readable || keepPixels_) {
        entry.bytes = static_cast<std::size_t>(surface.pitch) * surface.h;
        art.pixels_ = std::move(raster.surface);
    } else {
        art.texture_ = toTexture(surface, raster.solid, key.asset);
        if (!art.texture_) {
            failed_.insert(key.asset);
            return;
        }
        entry.bytes = static_cast<std::size_t>(surface.w) * surface.h * 4;
    }
    // Made again after it went: the scene keeps coming back to this turn (a plant swaying
    // to the same lean every few seconds, the same potato riding by again).
    if (key.turn >= 0) entry.comesBack = droppedTurns_.erase(key) > 0;
    bytes_ += entry.bytes;
    const auto kept = entries_.insert_or_assign(key, std::move(entry)).first;
    kept->second.art.asset_ = &kept->first.asset;
}

SDL_Texture* TextureCache::texture(Art& art) {
    if (art.texture_ || !art.pixels_) return art.texture_.get();
    static const std::string unnamed;
    const std::string& asset = art.asset_ ? *art.asset_ : unnamed;
    art.texture_ = toTexture(*art.pixels_, art.solid_, asset);
    if (!art.texture_) {
        failed_.insert(asset);  // reported; not tried again
        return nullptr;
    }
    art.pixels_.reset();  // a streaming texture's pixels are readable where they lie
    return art.texture_.get();
}

const SDL_Surface* TextureCache::pixels(const std::string& asset, float width, float height,
                                        std::uint64_t* id) {
    if (asset.empty() || failed_.count(asset)) return nullptr;
    const KeyRef key = readableKey(asset, width, height);
    if (Art* art = made(key)) {
        if (id) *id = art->id();
        return art->pixels();
    }
    // Made along with the frame's other new art the first time the art shows, in the
    // background once it is on screen (drawn the slow way meanwhile), or now when patient.
    if (deferToBackground(key)) return nullptr;
    if (planning_) {
        wanted_.insert(key.key());
        return nullptr;
    }
    if (!makeNow(key.key())) return nullptr;
    const Art& art = entries_.find(key)->second.art;
    if (id) *id = art.id();
    return art.pixels();
}

void TextureCache::startPlanning() {
    takeFinished();
    planning_ = true;
    wanted_.clear();
}

template <typename Drop>
void TextureCache::dropWhere(Drop drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (drop(it->first, it->second)) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::dropOldScenesArt() {
    if (!sceneStarting_) return;
    sceneStarting_ = false;
    dropWhere([this](const Key&, const Entry& entry) { return entry.lastUsed < frame_; });
}

std::size_t TextureCache::finishPlanning() {
    planning_ = false;
    // A new scene's first frame has asked for all it draws by now: the last scene's art goes
    // before the new art is made, so the two are never held at once.
    dropOldScenesArt();
    if (wanted_.empty()) return 0;
    std::vector<Key> keys(wanted_.begin(), wanted_.end());
    wanted_.clear();
    std::vector<const SvgSource*> sources;
    std::vector<std::shared_ptr<const SDL_Surface>> uprights;
    for (const Key& key : keys) {
        sources.push_back(key.column >= 0 ? svgSource(key.asset) : nullptr);
        uprights.push_back(uprightPixels(key));
    }
    NowBatch batch;
    batch.settings = &settings_;
    batch.keys = std::move(keys);
    batch.sources = std::move(sources);
    batch.uprights = std::move(uprights);
    batch.rasters.resize(batch.keys.size());
    // The drawing thread works on the batch too; the workers join it in the "needed now" lane
    // as they finish what they are making.
    const bool helped = batch.keys.size() > 1 && startWorkers();
    if (helped) {
        const std::lock_guard lock(mutex_);
        now_ = &batch;
    }
    if (helped) wake_.notify_all();
    batch.rasteriseUnclaimed();
    if (helped) {
        std::unique_lock lock(mutex_);
        nowDone_.wait(lock, [&] { return batch.helpers == 0; });
        now_ = nullptr;
        lock.unlock();
        wake_.notify_all();
        releaseScratchMemory();
    }
    {
        const std::lock_guard lock(mutex_);
        rastersMade_ += batch.keys.size();
    }
    // Textures are made on this thread, as the renderer requires.
    for (std::size_t i = 0; i < batch.keys.size(); ++i) {
        if (!failed_.count(batch.keys[i].asset))
            keepOrReport(batch.keys[i], std::move(batch.rasters[i]));
    }
    return batch.keys.size();
}

const SvgSource* TextureCache::svgSource(const std::string& asset) {
    if (auto it = svgSources_.find(asset); it != svgSources_.end()) return &it->second;
    if (notTileable_.count(asset)) return nullptr;
    std::optional<SvgSource> source = readSvgSource(settings_.assetsDir / asset);
    if (!source) {
        notTileable_.insert(asset);
        return nullptr;
    }
    return &svgSources_.emplace(asset, std::move(*source)).first->second;
}

bool TextureCache::drawsInTiles(const std::string& asset, int width, int height) {
    if ((width <= tileAbove_ && height <= tileAbove_) || !isSvg(asset) || failed_.count(asset))
        return false;
    return svgSource(asset) != nullptr;
}

TextureCache::Art* TextureCache::tile(const std::string& asset, int width, int height, int column,
                                      int row) {
    if (failed_.count(asset) || width <= 0 || height <= 0 || column < 0 || row < 0 ||
        static_cast<long>(column) * settings_.tileSize >= width ||
        static_cast<long>(row) * settings_.tileSize >= height)
        return nullptr;
    return find(KeyRef{asset, width, height, column, row});
}

TextureCache::Art* TextureCache::madeTile(const std::string& asset, int width, int height,
                                          int column, int row) {
    return made(KeyRef{asset, width, height, column, row});
}

bool TextureCache::keepOrReport(const Key& key, Raster raster) {
    if (!raster.surface) {
        std::cerr << "spudline: cannot draw \"assets/" << printable(key.asset)
                  << "\": " << printable(raster.error) << '\n';
        failed_.insert(key.asset);
        return false;
    }
    keepRaster(key, std::move(raster));
    return entries_.count(key) > 0;
}

bool TextureCache::makeNow(const Key& key) {
    {
        const std::lock_guard lock(mutex_);
        ++rastersMade_;
    }
    return keepOrReport(key,
                        rasterise(settings_, key, key.column >= 0 ? svgSource(key.asset) : nullptr,
                                  uprightPixels(key).get()));
}

bool TextureCache::shown(const std::string& asset) const {
    const auto first = entries_.lower_bound(AssetOf{asset});
    return first != entries_.end() && first->first.asset == asset;
}

std::shared_ptr<const SDL_Surface> TextureCache::uprightPixels(const KeyRef& key) const {
    const bool variant = key.turn >= 0 || key.mirror != kNoMirror || key.fade < 255;
    if (!variant || key.column >= 0 || key.readable) return nullptr;
    const auto it = entries_.find(KeyRef{key.asset, key.width, key.height, -1, -1, kNoMirror});
    // Only straight ARGB8888, as rasterise() has it before opaque art changes format.
    if (it == entries_.end() || !it->second.art.pixels_ ||
        it->second.art.pixels_->format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    return it->second.art.pixels_;
}

bool TextureCache::deferToBackground(const KeyRef& key) {
    if (patient_ || !shown(key.asset)) return false;
    if (!made(key)) queueInBackground(key.key());
    return true;
}

TextureHandle TextureCache::toTexture(SDL_Surface& surface, bool solid, const std::string& asset) {
    // Opaque art is drawn unblended; the drawer blends it only while it is faded.
    TextureHandle texture;
    if (keepPixels_) {
        // So the drawer can copy and blend them itself.
        texture = readableTexture(renderer_, surface);
    }
    if (!texture) texture.reset(SDL_CreateTextureFromSurface(renderer_, &surface));
    if (!texture) {
        std::cerr << "spudline: cannot make a texture of \"assets/" << printable(asset)
                  << "\": " << printable(SDL_GetError()) << '\n';
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::startScene() {
    const std::lock_guard lock(mutex_);
    for (const Queued& waiting : queued_) {
        inBackground_.erase(waiting.key);
        askedAt_.erase(waiting.key);
    }
    queued_.clear();
    if (busy_ == 0) idle_.notify_all();
    sceneStarting_ = true;
    droppedTurns_.clear();
}

void TextureCache::endFrame() {
    {
        const std::lock_guard lock(mutex_);
        frameNow_ = frame_ + 1;
    }
    dropOldScenesArt();
    // A spin's steps are many, and a sprite that has stopped turning seldom needs them soon
    // (a truck's wheels once it has parked); a turn the scene came back to after it went is
    // kept, so a scene left alone stops rasterising. The tiles of a view the camera has left
    // (a hall, once the camera is on the truck) are made again in the background as a pan
    // brings them back.
    std::size_t keptUnused = 0;  // bytes of turns kept unused because they came back
    dropWhere([&](const Key& key, const Entry& entry) {
        const bool unused = entry.lastUsed <= frame_ - kUnusedKeptFrames;
        const bool drop = ((key.turn >= 0 && !entry.comesBack) || key.column >= 0) && unused;
        if (drop && key.turn >= 0) droppedTurns_.insert(key);
        if (!drop && unused && entry.comesBack) keptUnused += entry.bytes;
        return drop;
    });
    // Those stay within a budget of their own, the least recently used going first: a stage
    // played comes back to far more turns (a shovel at every lean of every dig) than one left
    // alone does.
    if (keptUnused > kKeptTurnsBytes) {
        std::vector<decltype(entries_)::iterator> kept;
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.comesBack && it->second.lastUsed <= frame_ - kUnusedKeptFrames)
                kept.push_back(it);
        std::sort(kept.begin(), kept.end(),
                  [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : kept) {
            if (keptUnused <= kKeptTurnsBytes) break;
            keptUnused -= it->second.bytes;
            bytes_ -= it->second.bytes;
            droppedTurns_.insert(it->first);
            entries_.erase(it);
        }
    }
    ++frame_;
    // Sizes and turns not asked for in the frame just drawn start counting afresh.
    std::erase_if(held_, [this](const auto& asked) { return asked.second.frame < frame_ - 1; });
    if (bytes_ <= kBudgetBytes) return;
    std::vector<decltype(entries_)::iterator> byAge;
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
