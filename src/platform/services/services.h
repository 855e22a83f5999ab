// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <string>
#include <string_view>

namespace spud {

enum class Orientation { Any, LandscapeLeft };

// What the front end does for the application: orientation, quitting, the store page.
// The headless front end only records; the window front end also acts.
class AppHost {
  public:
    virtual ~AppHost() = default;
    virtual void applyOrientation(Orientation) {}
    virtual void openUrl(const std::string&) {}
    virtual void quit() {}
};

// The advertising service. Every call returns at once and the game never reacts to it.
class AdService {
  public:
    virtual ~AdService() = default;
    virtual void initialise(bool consent) = 0;
    virtual void showBanner(int placement) = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial(int placement) = 0;
};

class Trace;
// The build's advertising service: shows nothing and records each call in the trace.
class TracingAdService : public AdService {
  public:
    explicit TracingAdService(Trace& trace) : trace_(trace) {}
    void initialise(bool consent) override;
    void showBanner(int placement) override;
    void hideBanner() override;
    void showInterstitial(int placement) override;
    bool bannerVisible() const { return bannerVisible_; }

  private:
    Trace& trace_;
    bool bannerVisible_ = false;
};

// Sound and particle playback as the front end sees it. The engine keeps the state; a
// front end that plays audio registers a sink.
class Sound;
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // Plays the sound's clip at `gain` (its own volume times its kind's level).
    virtual void play(const Sound&, float gain) = 0;
    virtual void stop(const Sound&) = 0;
    // Holds every playing sound where it is (true) or lets them go on (false).
    virtual void setPaused(bool) {}
    // Changes the gain of a sound that is playing; nothing when it is not.
    virtual void setGain(const Sound&, float gain) = 0;
};

}  // namespace spud
