// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace spud {

// Parameters of a particle system; presets fill them and scene files may override any.
struct ParticleSettings {
    std::string texture = "art/common/particle_dot.svg";
    float duration = 1.0f;  // seconds of emission per play (ignored when looping)
    bool looping = false;
    float rate = 0.0f;                       // particles per second while emitting
    int burst = 0;                           // particles emitted at once when play starts
    float lifetime = 1.0f;                   // seconds
    float speedMin = 1.0f, speedMax = 2.0f;  // world units per second
    float direction = 90.0f;                 // degrees, counter-clockwise from +x
    float spread = 360.0f;                   // full cone angle in degrees
    float gravity = 0.0f;                    // world units per second squared, downwards
    float sizeStart = 0.2f, sizeEnd = 0.0f;  // world units
    glm::u8vec4 colourStart{255, 255, 255, 255};
    glm::u8vec4 colourEnd{255, 255, 255, 0};
    Vec2 area{0.0f, 0.0f};  // emission rectangle around the object
    int maxParticles = 200;
};

// Fills settings from a preset name: sparkles, confetti, water, steam, dust, splash.
bool particlePreset(const std::string& name, ParticleSettings& out);

// A particle system: play starts emission, stop ends it (live particles fade out).
// The simulation runs in the engine so headless and window runs behave alike.
class ParticleSystem final : public Component {
  public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float spin;
        glm::u8vec4 tint;  // confetti picks one colour per particle
    };

    std::string_view className() const override { return "ParticleSystem"; }
    DrawRole drawRole() const override { return DrawRole::Particles; }
    void configure(FieldReader& fields) override;
    void onCreated() override;
    void onStart() override;
    void update() override;
    double restsUntil(double now) const override;

    void play();
    void stop();
    bool emitting() const { return emitting_; }
    const ParticleSettings& settings() const { return settings_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int sortingOrder() const { return sortingOrder_; }
    const std::string& preset() const { return preset_; }

  private:
    void emit(int count);
    ParticleSettings settings_;
    std::string preset_;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playOnStart_ = false;
    bool emitting_ = false;
    bool multiColour_ = false;
    float emitClock_ = 0.0f;
    float emitted_ = 0.0f;
    int sortingOrder_ = 50;
};

}  // namespace spud
