// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/data/fields.h"

namespace spud {

namespace {
// Far more than any effect needs; each particle is simulated and drawn every frame.
constexpr int kMostParticles = 10000;

struct Preset {
    const char* name;
    ParticleSettings settings;
};

// Every preset a scene file may name, on top of the defaults of ParticleSettings; the loader's
// message lists them from here.
const std::vector<Preset>& presets() {
    // Built once, on first use. A field that an entry leaves out keeps its ParticleSettings
    // default, so water has no burst and uses the default texture. Designated initialisers must
    // follow the declaration order of the struct.
    static const std::vector<Preset> table = {
        {"sparkles",
         {.texture = "art/common/particle_star.svg",
          .duration = 1.5f,
          .rate = 30,
          .burst = 40,
          .lifetime = 1.2f,
          .speedMin = 1.0f,
          .speedMax = 3.0f,
          .gravity = 0.5f,
          .sizeStart = 0.35f,
          .sizeEnd = 0.05f,
          .colourStart = {255, 240, 120, 255},
          .colourEnd = {255, 255, 255, 0}}},
        {"confetti",
         {.texture = "art/common/particle_dot.svg",
          .duration = 0.1f,
          .burst = 80,
          .lifetime = 2.5f,
          .speedMin = 3.0f,
          .speedMax = 6.0f,
          .direction = 90.0f,
          .spread = 70.0f,
          .gravity = 4.0f,
          .sizeStart = 0.18f,
          .sizeEnd = 0.14f,
          .colourStart = {255, 255, 255, 255},
          .colourEnd = {255, 255, 255, 200}}},
        {"water",
         {.looping = true,
          .rate = 60,
          .lifetime = 0.6f,
          .speedMin = 1.5f,
          .speedMax = 2.0f,
          .direction = -90.0f,
          .spread = 20.0f,
          .gravity = 6.0f,
          .sizeStart = 0.14f,
          .sizeEnd = 0.08f,
          .colourStart = {90, 170, 255, 230},
          .colourEnd = {140, 200, 255, 120}}},
        {"steam",
         {.looping = true,
          .rate = 18,
          .lifetime = 2.0f,
          .speedMin = 0.4f,
          .speedMax = 0.8f,
          .direction = 90.0f,
          .spread = 30.0f,
          .gravity = -0.2f,
          .sizeStart = 0.3f,
          .sizeEnd = 0.9f,
          .colourStart = {255, 255, 255, 160},
          .colourEnd = {255, 255, 255, 0},
          .area = {0.8f, 0.1f}}},
        {"dust",
         {.duration = 0.2f,
          .burst = 25,
          .lifetime = 0.8f,
          .speedMin = 0.5f,
          .speedMax = 1.5f,
          .direction = 90.0f,
          .spread = 160.0f,
          .gravity = 1.0f,
          .sizeStart = 0.25f,
          .sizeEnd = 0.45f,
          .colourStart = {150, 110, 70, 220},
          .colourEnd = {150, 110, 70, 0}}},
        {"splash",
         {.duration = 0.1f,
          .burst = 30,
          .lifetime = 0.7f,
          .speedMin = 1.5f,
          .speedMax = 3.0f,
          .direction = 90.0f,
          .spread = 120.0f,
          .gravity = 7.0f,
          .sizeStart = 0.15f,
          .sizeEnd = 0.05f,
          .colourStart = {110, 190, 255, 240},
          .colourEnd = {180, 220, 255, 0}}},
    };
    return table;
}

// The separator goes in front of each name except the first, so the list has no trailing comma.
std::string presetNames() {
    std::string names;
    for (const Preset& p : presets()) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

}  // namespace

// Replaces the whole of the settings, so values set earlier are lost. An unknown name resets them
// to the defaults and returns false.
bool particlePreset(const std::string& name, ParticleSettings& s) {
    for (const Preset& p : presets())
        if (name == p.name) {
            s = p.settings;
            return true;
        }
    s = ParticleSettings{};
    return false;
}

void ParticleSystem::configure(FieldReader& fields) {
    // The preset has to be applied before the other fields are read, since it overwrites every
    // setting; each later read then replaces a single value.
    fields.read("preset", preset_);
    if (preset_.empty()) fields.fail("preset", "a particle system needs a preset");
    if (!particlePreset(preset_, settings_))
        fields.fail("preset", "unknown preset \"" + preset_ + "\" (" + presetNames() + ")");
    // Depends on the preset name alone, so overriding colours or texture does not turn the mixed
    // tints on or off.
    multiColour_ = preset_ == "confetti";
    fields.readAsset("texture", settings_.texture);
    fields.read("duration", settings_.duration);
    fields.read("looping", settings_.looping);
    fields.read("rate", settings_.rate);
    fields.read("burst", settings_.burst);
    fields.read("lifetime", settings_.lifetime);
    fields.read("speedMin", settings_.speedMin);
    fields.read("speedMax", settings_.speedMax);
    fields.read("direction", settings_.direction);
    fields.read("spread", settings_.spread);
    fields.read("gravity", settings_.gravity);
    fields.read("sizeStart", settings_.sizeStart);
    fields.read("sizeEnd", settings_.sizeEnd);
    fields.read("colourStart", settings_.colourStart);
    fields.read("colourEnd", settings_.colourEnd);
    fields.read("area", settings_.area);
    fields.readInRange("maxParticles", settings_.maxParticles, 1, kMostParticles);
    fields.read("playOnStart", playOnStart_);
    fields.read("order", sortingOrder_);
    if (settings_.lifetime <= 0.0f) fields.fail("lifetime", "lifetime must be positive");
    if (settings_.maxParticles < 1) fields.fail("maxParticles", "must be at least 1");
}

void ParticleSystem::onCreated() {
    // Each system has its own generator so particles never disturb the game's random numbers.
    // Each system its own numbers; the low 32 bits as they always were, the high ones mixed in.
    const std::uint64_t seed = engine().config().seed;
    const auto own = static_cast<std::uint32_t>(seed * 7919u + gameObject().id());
    seedGenerator(rng_, (seed >> 32) << 32 | own);
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleSystem::onStart() {
    if (playOnStart_) play();
}

// Calling this again restarts the clocks and fires another burst. Particles still alive stay and
// count towards the limit, so the new burst may come out smaller.
void ParticleSystem::play() {
    emitting_ = true;
    emitClock_ = 0.0f;
    emitted_ = 0.0f;
    engine().trace().emit("particles", [&](TraceEvent& e) {
        e["name"] = gameObject().name();
        e["action"] = "play";
    });
    emit(settings_.burst);
}

void ParticleSystem::stop() {
    emitting_ = false;
    engine().trace().emit("particles", [&](TraceEvent& e) {
        e["name"] = gameObject().name();
        e["action"] = "stop";
    });
}

void ParticleSystem::emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Vec3 origin = gameObject().position();
    static const glm::u8vec4 confetti[] = {{239, 71, 111, 255},
                                           {255, 209, 102, 255},
                                           {6, 214, 160, 255},
                                           {17, 138, 178, 255},
                                           {255, 140, 66, 255}};
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles;
         ++i) {
        const float angle =
            glm::radians(settings_.direction + (unit(rng_) - 0.5f) * settings_.spread);
        const float speed =
            settings_.speedMin + (settings_.speedMax - settings_.speedMin) * unit(rng_);
        Particle p;
        // One draw a statement, height first: argument order is the compiler's choice.
        const float offsetY = (unit(rng_) - 0.5f) * settings_.area.y;
        const float offsetX = (unit(rng_) - 0.5f) * settings_.area.x;
        p.position = Vec2(origin.x + offsetX, origin.y + offsetY);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.age = 0.0f;
        p.lifetime = settings_.lifetime * (0.75f + 0.5f * unit(rng_));
        p.spin = (unit(rng_) - 0.5f) * 720.0f;
        p.tint = multiColour_ ? confetti[static_cast<int>(unit(rng_) * 4.999f)] : glm::u8vec4(255);
        particles_.push_back(p);
    }
}

double ParticleSystem::restsUntil(double now) const {
    return emitting_ || !particles_.empty() ? now : Component::restsUntil(now);
}

void ParticleSystem::update() {
    const float dt = engine().deltaTime();
    // Runs even when emission is off, so live particles finish their flight. Velocity changes
    // before position, so gravity already acts on this frame's step; a negative gravity, as in
    // steam, pushes upwards.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings_.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under the limit
    // in the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    emitClock_ += dt;
    if (settings_.rate > 0.0f) {
        // Carries the fraction over between frames. At rate 30 and 60 frames per second each frame
        // adds 0.5, so one particle appears every second frame; truncating without the carry would
        // emit none.
        emitted_ += settings_.rate * dt;
        const int whole = static_cast<int>(emitted_);
        emitted_ -= static_cast<float>(whole);
        emit(whole);
    }
    // Tested after emitting, so the frame that reaches the duration still adds its share, and even
    // a very short duration gets one frame of emission.
    if (!settings_.looping && emitClock_ >= settings_.duration) emitting_ = false;
}

}  // namespace spud
