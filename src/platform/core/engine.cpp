// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/controller.h"
#include "platform/data/fields.h"
#include "platform/data/scene_loader.h"

namespace spud {

Engine::Engine(EngineConfig config, ComponentRegistry registry)
    : config_(std::move(config)),
      registry_(std::move(registry)),
      log_(trace_),
      random_(config_.seed),
      scene_(std::make_unique<Scene>(*this)),
      ads_(std::make_unique<TracingAdService>(trace_)) {
    settings_.setChangeHandler([this](std::string_view key) {
        applyVolumes();
        if (key == "language" && languageSource_)
            switchLanguage(languageSource_(settings_.word(key)));
        for (const auto& listener : settingListeners_) listener(key);
    });
    applyVolumes();
}

void Engine::switchLanguage(std::unique_ptr<Translator> translator) {
    if (!translator) return;
    translator_ = std::move(translator);
    // A copy: a component's answer never adds or removes objects, but the list is the scene's.
    const std::vector<GameObject*> objects = scene_->objects();
    for (GameObject* object : objects)
        for (const auto& component : object->components())
            if (!component->removalPending())
                runGuarded(*component, "on language change",
                           [&c = *component] { c.languageChanged(); });
}

void Engine::applyVolumes() {
    const struct {
        SoundKind kind;
        std::string_view key;
    } volumes[] = {{SoundKind::Music, "musicVolume"},
                   {SoundKind::Effect, "effectsVolume"},
                   {SoundKind::Voice, "voicesVolume"}};
    for (const auto& [kind, key] : volumes) {
        const SettingKey* row = findSettingKey(key);
        const float steps = row && row->highest > 0 ? static_cast<float>(row->highest) : 1.0f;
        mixer_.setLevel(kind, static_cast<float>(settings_.number(key)) / steps, *scene_);
    }
}

// Left to themselves, members would be destroyed in reverse order of declaration, taking tweens_,
// timers_ and pointer_ before scene_.
Engine::~Engine() {
    // Objects go before the subsystems their components may talk to.
    scene_.reset();
}

void Engine::error(const std::string& text) {
    ++errors_;
    log_.print("error: " + text);
    trace_.emit("error", [&](TraceEvent& e) { e["text"] = text; });
    // Flushed here as well as at the end of step(), so the error is passed on even if the frame
    // never finishes.
    trace_.flush();
}

bool Engine::loadSceneNow(int index) {
    return applySceneLoad(index);
}

// A later request in the same frame replaces an earlier one: after 3 and then 5, only 5 is loaded.
void Engine::requestScene(int index) {
    pendingScene_ = index;
}

bool Engine::applySceneLoad(int index) {
    LoadedScene loaded;
    try {
        loaded = SceneLoader(config_.dataDir, registry_).load(index, *scene_);
    } catch (const SceneError& e) {
        error(e.what());
        return false;
    }
    std::vector<std::uint64_t> destroyed;
    scene_->unloadAllButSurvivors(destroyed);
    forgetDestroyed(destroyed);
    // Nothing of the old scene outlives it but the survivors' own state.
    timers_.clear();
    tweens_.clear();
    triggers_.clear();
    scene_->setIndex(index);
    trace_.setClock(time_, frame_, index);
    trace_.emit("scene_load", [&](TraceEvent& e) {
        e["index"] = index;
        e["name"] = loaded.name;
    });

    // Said once, as the scene comes: without these the stage would stall without a word.
    if (const std::string missing = missingNeededObjects(loaded); !missing.empty())
        error(std::string(loaded.controller->className()) + ": scene " + std::to_string(index) +
              " (" + loaded.fileName + ") lacks " + missing +
              ", without which the stage cannot be played to its end");

    std::vector<GameObject*> fresh;
    for (const auto& o : loaded.objects) fresh.push_back(o.get());
    scene_->adopt(std::move(loaded.objects));
    scene_->setController(loaded.controller);
    findCamera();
    // onCreated for every new component, in scene order; a component may destroy its object here.
    for (GameObject* object : fresh) {
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Component& c = *object->components()[i];
            if (!object->destroyPending() && !c.removalPending()) c.onCreated();
        }
    }
    return true;
}

std::vector<GameObject*> Engine::addPiece(const std::string& name) {
    LoadedScene piece;
    const std::filesystem::path file = config_.dataDir / "scenes" / "pieces" / (name + ".json");
    try {
        if (!std::filesystem::is_regular_file(file))
            throw SceneError("scenes/pieces/" + name + ".json: no such piece file");
        piece = SceneLoader(config_.dataDir, registry_).loadFile(file, *scene_);
        // Every name is checked before adopt(), so one clash rejects the whole piece.
        for (const auto& o : piece.objects)
            if (scene_->find(o->name()))
                throw SceneError("scenes/pieces/" + name + ".json: object \"" + o->name() +
                                 "\": the scene already has an object of that name");
        if (piece.controller)
            throw SceneError("scenes/pieces/" + name + ".json: a piece cannot carry a controller");
    } catch (const SceneError& e) {
        error(e.what());
        return {};
    }
    std::vector<GameObject*> fresh;
    for (const auto& o : piece.objects) fresh.push_back(o.get());
    scene_->adopt(std::move(piece.objects));
    for (GameObject* object : fresh)
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            Component& c = *object->components()[i];
            if (!object->destroyPending() && !c.removalPending()) c.onCreated();
        }
    return fresh;
}

void Engine::findCamera() {
    camera_ = nullptr;
    for (GameObject* o : scene_->objects())
        if (auto* c = o->get<Camera>()) {
            camera_ = c;
            return;
        }
}

void Engine::componentAttached(Component& component) {
    // A controller added in code (scenes built without a file) becomes the scene's controller.
    if (auto* controller = dynamic_cast<Controller*>(&component);
        controller && !scene_->controller())
        scene_->setController(controller);
    component.onCreated();
}

Vec3 Engine::screenToWorld(Vec3 screen) const {
    // Without a camera, screen and world share coordinates and depth is dropped: (120, 80, 5)
    // gives (120, 80, 0).
    if (!camera_) return Vec3(screen.x, screen.y, 0.0f);
    return camera_->screenToWorld(screen, viewport_);
}

Vec3 Engine::worldToScreen(Vec3 world) const {
    if (!camera_) return Vec3(world.x, world.y, 0.0f);
    return camera_->worldToScreen(world, viewport_);
}

bool Engine::onPicture(Vec2 screen) const {
    return !camera_ || Camera::picture(viewport_).contains(screen);
}

void Engine::setOrientation(Orientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    trace_.emit("orientation", [&](TraceEvent& e) {
        e["value"] = orientation == Orientation::LandscapeLeft ? "landscape_left" : "any";
    });
    if (host_) host_->applyOrientation(orientation);
}

void Engine::openStorePage() {
    trace_.emit("store", [&](TraceEvent& e) {
        e["url"] = config_.storeUrl;
        if (config_.kiosk) e["kiosk"] = true;
    });
    // A kiosk keeps the child in the game: no browser opens on top of it.
    if (host_ && !config_.kiosk) host_->openUrl(config_.storeUrl);
}

// step() does not look at the flag; whoever drives the loop reads quitRequested().
void Engine::quit() {
    quit_ = true;
    trace_.emit("quit");
    if (host_) host_->quit();
}

void Engine::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Between frames: the event belongs to the frame the game stopped before (or goes on with).
    trace_.setClock(time_, frame_, scene_ ? scene_->index() : -1);
    trace_.emit(paused ? "pause" : "resume");
    trace_.flush();
    if (AudioSink* sink = mixer_.sink()) sink->setPaused(paused);
}

bool Engine::startPending() {
    startSnapshot_.clear();
    for (GameObject* o : scene_->objects())
        for (const auto& c : o->components())
            if (!c->started_ && c->isLive()) startSnapshot_.push_back(c.get());
    for (Component* c : startSnapshot_) {
        if (!c->isLive() || c->started_) continue;
        c->started_ = true;
        runGuarded(*c, "on start", [c] { c->onStart(); });
    }
    return !startSnapshot_.empty();
}

void Engine::runUpdates() {
    // A copy, since handlers may change the scene's object list. Components are reached by index
    // because update() may grow their vector, which would invalidate iterators.
    updateSnapshot_.assign(scene_->objects().begin(), scene_->objects().end());
    for (GameObject* o : updateSnapshot_) {
        // Components added during this loop wait for their start in the next frame.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.started_ && c.isLive()) runGuarded(c, "each frame", [&c] { c.update(); });
        }
    }
}

void Engine::forgetDestroyed(const std::vector<std::uint64_t>& ids) {
    for (std::uint64_t id : ids) {
        tweens_.forgetObject(id);
        timers_.forgetObject(id);
        pointer_.forgetObject(id);
        triggers_.forgetObject(id);
    }
}

void Engine::endOfFrame() {
    pointer_.endFrame(*this);
    for (GameObject* o : scene_->objects())
        for (const auto& c : o->components())
            if (c->removalPending() || o->destroyPending()) {
                // These two look entries up by component pointer, so they must run before
                // scene_->endOfFrame() frees the component.
                timers_.forgetComponent(c.get());
                tweens_.forgetRequester(c.get());
            }
    std::vector<std::uint64_t> destroyed;
    // Worked out now, because camera_ may point at a freed component after scene_->endOfFrame().
    const bool cameraGoing =
        camera_ && (camera_->removalPending() || camera_->gameObject().destroyPending());
    scene_->endOfFrame(destroyed);
    forgetDestroyed(destroyed);
    if (cameraGoing) findCamera();
    if (pendingScene_) {
        const int index = *pendingScene_;
        // Cleared before loading, so a request made by the new scene's onCreated is kept for the
        // next frame.
        pendingScene_.reset();
        unavailableScene_.reset();
        // If scene 7 fails, unavailableScene_ becomes 7 and scene 0 is loaded; if scene 0 itself
        // was asked for and fails, nothing more is tried and the current scene stays.
        if (!applySceneLoad(index) && index != 0) {
            // A scene that cannot be loaded leads back to the main menu rather than a dead end.
            log_.line("Scene " + std::to_string(index) +
                      " is not available; returning to the main menu.");
            unavailableScene_ = index;
            applySceneLoad(0);
        }
    }
}

void Engine::step() {
    trace_.setClock(time_, frame_, scene_->index());
    const std::uint64_t eventsBefore = trace_.eventCount();
    const std::uint64_t tweenTransitionsBefore = tweens_.transitions();
    const bool inputUnderWay = !pointer_.idle();
    const bool started = startPending();
    pointer_.dispatch(*this);
    triggers_.update(*scene_);
    runUpdates();
    const std::size_t timedCallsRun = timers_.runDue(time_);
    tweens_.advance(*scene_, kFrameTime);
    const bool sceneRequested = pendingScene_.has_value();
    endOfFrame();
    lastFrameBusy_ = started || inputUnderWay || timedCallsRun > 0 || sceneRequested ||
                     tweens_.transitions() != tweenTransitionsBefore ||
                     trace_.eventCount() != eventsBefore;
    trace_.flush();
    ++frame_;
    time_ = static_cast<double>(frame_) * kFrameTime;
}

double Engine::nextDeadline() const {
    const double next = time_;
    if (lastFrameBusy_ || pendingScene_ || !pointer_.idle()) return next;
    double deadline = std::numeric_limits<double>::infinity();
    if (const std::optional<double> left = tweens_.untilChange()) {
        // A waiting tween starts in the tween phase of the frame its delay runs out in.
        if (*left <= kFrameTime) return next;
        deadline = next + *left - kFrameTime;
    }
    if (const std::optional<double> due = timers_.nextDue()) deadline = std::min(deadline, *due);
    for (const GameObject* o : scene_->objects())
        for (const auto& c : o->components()) {
            if (!c->started_ || !c->isLive()) continue;
            deadline = std::min(deadline, c->restsUntil(next));
            if (deadline <= next) return next;
        }
    return std::max(deadline, next);
}

}  // namespace spud
