// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/collision/trigger_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/timed_calls.h"
#include "platform/data/trace.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/sound_mixer.h"
#include "platform/services/translator.h"
#include "platform/tween/tween.h"

namespace spud {

// How the child plays, as a grown-up chose it; may change between frames.
struct PlaySettings {
    bool oneTap = false;      // items move only by tap to pick, tap to place (no dragging)
    bool calmMotion = false;  // idle motion rests and shakes soften
};

struct EngineConfig {
    std::filesystem::path dataDir;  // holds scenes/ and assets/
    std::uint64_t seed = 1;
    std::string storeUrl = SPUD_STORE_URL;
    // A classroom kiosk: leaving needs a grown-up's pass (the game frame's business) and the
    // store page stays shut.
    bool kiosk = false;
};

// The simulation: one scene at a time advanced in fixed frames of 1/60 s, in this order:
// start, pointer, triggers, per-frame handlers, timed calls, tweens, end of frame (removals,
// destruction, then a requested scene load). Drawing is the front end's business.
class Engine {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    Engine(EngineConfig config, ComponentRegistry registry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads a scene at once, outside the frame (the first scene of a run). False on error,
    // with the message logged and the current scene left as it was.
    bool loadSceneNow(int index);
    // Adds the objects of scenes/pieces/<name>.json to the running scene: parts that several
    // scenes share (a parent's home button, a grown-up gate) kept in one file. The objects come
    // after the scene's own and start in the next frame. A piece that cannot be read, or whose
    // object names the scene already uses, is reported as an engine error and adds nothing;
    // the return value is then empty.
    std::vector<GameObject*> addPiece(const std::string& name);
    // Asks for a scene; it is loaded at the end of the current frame.
    void requestScene(int index);
    std::optional<int> pendingScene() const { return pendingScene_; }
    // The scene whose request failed and sent the game back to the main menu instead; cleared
    // by the next scene request that loads.
    std::optional<int> unavailableScene() const { return unavailableScene_; }
    // Runs one frame.
    void step();
    // The game time of the first frame that may change anything while nothing comes from
    // outside (no input): the next frame's time() while anything moves on its own, input is
    // under way or the last frame changed something; else the earliest timed call, tween
    // delay or component's own wait (Component::restsUntil); infinity while the scene rests
    // until input. Every frame still runs, at its own time: a loop may only sleep through
    // frames that change nothing, and runs them when it wakes.
    double nextDeadline() const;

    Scene& scene() { return *scene_; }
    TweenEngine& tweens() { return tweens_; }
    TimedCalls& timers() { return timers_; }
    PointerInput& pointer() { return pointer_; }
    TriggerSystem& triggers() { return triggers_; }
    Trace& trace() { return trace_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    const ComponentRegistry& registry() const { return registry_; }
    const EngineConfig& config() const { return config_; }
    // A classroom's stored choice turns a run into a kiosk once its settings are read, before the
    // first scene loads.
    void setKiosk(bool kiosk) { config_.kiosk = kiosk; }
    const PlaySettings& playSettings() const { return playSettings_; }
    void setPlaySettings(PlaySettings settings) {
        playSettings_ = settings;
        tweens_.setCalm(settings.calmMotion);
        lastFrameBusy_ = true;  // the next frame may move things the new way
    }

    // The main camera of the scene (null when the scene has none).
    Camera* camera() const { return camera_; }
    const Viewport& viewport() const { return viewport_; }
    void setViewport(Viewport viewport) {
        // Objects fixed to the screen move to the new shape in the next frame.
        if (viewport.width != viewport_.width || viewport.height != viewport_.height)
            lastFrameBusy_ = true;
        viewport_ = viewport;
    }
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    // Whether a screen point lies on the picture rather than on the bars around it.
    bool onPicture(Vec2 screen) const;

    double time() const { return time_; }
    long frame() const { return frame_; }
    float deltaTime() const { return kFrameTime; }

    // Application services.
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return orientation_; }
    void openStorePage();
    void quit();
    bool quitRequested() const { return quit_; }
    // Where the game cannot close (a browser page), the front end takes the request back.
    void resumeAfterQuit() { quit_ = false; }
    void setHost(AppHost* host) { host_ = host; }
    AdService& ads() { return *ads_; }
    void setAdService(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
    void setAudioSink(AudioSink* sink) { mixer_.setSink(sink); }
    AudioSink* audioSink() const { return mixer_.sink(); }
    // Every sound passes here on its way to the front end's mixer (volumes per kind).
    SoundMixer& mixer() { return mixer_; }
    // The grown-ups' settings in effect (defaults unless the program read its files).
    Settings& settings() { return settings_; }
    // Sets each kind's level in the mixer from the volume settings (called on every change,
    // and once the settings files are read).
    void applyVolumes();
    // The grown-up gate's wrong codes in a row and until when it stays shut after too many
    // (game time). Kept here, not in a scene, so that leaving the scene and coming back does not
    // reopen it.
    struct GateLock {
        int wrongInARow = 0;
        double shutUntil = 0.0;
    };
    GateLock& gateLock() { return gateLock_; }
    // The player's language: texts shown and voice clips played. English until set; set it
    // before the first scene loads.
    const Translator& translator() const { return *translator_; }
    void setTranslator(std::unique_ptr<Translator> translator) {
        translator_ = std::move(translator);
    }
    // Puts the running game in another language: every object of the scene, shown or hidden,
    // takes its texts and voice clips from the new translator at once.
    void switchLanguage(std::unique_ptr<Translator> translator);
    // Makes the translator a value of the "language" setting stands for; with one set, a
    // grown-up's change of that setting switches the language at once.
    using LanguageSource = std::function<std::unique_ptr<Translator>(const std::string& setting)>;
    void setLanguageSource(LanguageSource source) { languageSource_ = std::move(source); }
    // Called after every accepted change of a setting, after the engine's own (volumes,
    // language) have been applied.
    void addSettingListener(std::function<void(std::string_view key)> listener) {
        settingListeners_.push_back(std::move(listener));
    }

    // A hidden or minimised window holds the game: while paused the run takes no steps (the
    // front end's loop asks `paused()`), its sounds hold where they are, and the trace records
    // "pause" and "resume". Setting the state it already has does nothing.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Reports an engine-level fault (unknown step name, bad scene): log line and trace "error".
    void error(const std::string& text);
    std::size_t errorCount() const { return errors_; }

    // Called by GameObject when a component is attached at run time.
    void componentAttached(Component& component);

  private:
    bool applySceneLoad(int index);
    // True when a component started.
    bool startPending();
    void runUpdates();
    void endOfFrame();
    void forgetDestroyed(const std::vector<std::uint64_t>& ids);
    void findCamera();

    EngineConfig config_;
    PlaySettings playSettings_;
    ComponentRegistry registry_;
    Trace trace_;
    Log log_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    TweenEngine tweens_;
    TimedCalls timers_;
    PointerInput pointer_;
    TriggerSystem triggers_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<Translator> translator_ = std::make_unique<EnglishText>();
    LanguageSource languageSource_;
    std::vector<std::function<void(std::string_view)>> settingListeners_;
    AppHost* host_ = nullptr;
    SoundMixer mixer_;
    Settings settings_;
    GateLock gateLock_;
    Camera* camera_ = nullptr;
    Viewport viewport_{};
    std::optional<int> pendingScene_;
    std::optional<int> unavailableScene_;
    Orientation orientation_ = Orientation::Any;
    bool quit_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    long frame_ = 0;
    std::size_t errors_ = 0;
    // The last frame did something (a start, input, a timed call, a tween starting or ending,
    // a traced event), so the next one may react to it.
    bool lastFrameBusy_ = true;
    std::vector<GameObject*> updateSnapshot_;
    std::vector<Component*> startSnapshot_;
};

}  // namespace spud
