#pragma once

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class RenderSystem;

/// Emits and simulates particles; the front end draws the live ones.
///
/// The engine simulates every enabled system on an active object once per frame, after the
/// frame's updates and named calls, in game time (time scale 0 freezes it) and with
/// `engine::Random`, so a seeded headless run is reproducible. Particles live in world space:
/// each leaves the object's world position at its emission, in a direction drawn within `arc`
/// degrees around the object's local up axis, and flies straight at its start speed (there is no
/// gravity). A particle dies when its age reaches its lifetime.
///
/// Emission runs in cycles of `duration` seconds: each burst emits its count when the cycle's
/// clock reaches the burst's time, and `emissionRate` adds particles steadily. A looping system
/// starts a new cycle at the end of each; a non-looping one stops emitting after one cycle.
/// A system that no longer emits (its one cycle over, or stopped) finishes when its last
/// particle died, and then its `stopAction` runs.
class ParticleSystem final : public Renderer {
public:
    /// A value drawn uniformly from [min, max] for each particle; a constant when min == max.
    struct Range {
        float min = 0;
        float max = 0;

        constexpr Range() = default;
        constexpr Range(float value) : min(value), max(value) {}
        constexpr Range(float min_, float max_) : min(min_), max(max_) {}
    };

    /// `count` particles at once when the cycle's clock reaches `time` seconds; a burst at or
    /// after the cycle's `duration` never fires.
    struct Burst {
        float time = 0;
        int count = 0;
    };

    /// What happens to the object when the system finishes.
    enum class StopAction { None, Destroy };

    /// The system's settings. Changes made while it plays apply to particles emitted later.
    struct Settings {
        /// Colour of every new particle (one constant colour).
        Color startColor = Color::White();
        /// Seconds a particle lives.
        Range startLifetime{1};
        /// World units per second.
        Range startSpeed{5};
        /// Diameter in world units.
        Range startSize{0.2f};
        /// Length of one emission cycle in seconds (at least 0.001).
        float duration = 1;
        bool loop = false;
        /// Starts playing whenever the component becomes active and enabled while stopped.
        bool playOnAwake = true;
        /// Particles per second, spread over the cycle.
        float emissionRate = 0;
        std::vector<Burst> bursts;
        /// Particles start at a random point of the disc of this radius (world units) around the
        /// object.
        float radius = 0;
        /// Directions are spread over this many degrees, centred on the object's local up axis;
        /// 360 sends them every way.
        float arc = 360;
        /// The alpha falls linearly from the start colour's to 0 over each particle's life.
        bool fadeOut = true;
        /// Emission pauses while this many particles are alive.
        int maxParticles = 1000;
        StopAction stopAction = StopAction::None;
        /// Drawn for each particle, tinted by its colour; without one the front end draws a disc.
        std::shared_ptr<Sprite> sprite;
    };

    /// A live particle, as the front end draws it.
    struct Particle {
        /// World position and velocity (world units per second).
        Vector3 position;
        Vector3 velocity;
        /// Diameter in world units.
        float size = 0;
        /// Colour at emission, and the colour to draw now (the fade applied).
        Color startColor;
        Color color;
        /// Seconds lived and seconds to live.
        float age = 0;
        float lifetime = 0;
    };

    ParticleSystem() : ParticleSystem(Settings{}) {}
    explicit ParticleSystem(Settings settings_) : Renderer(Kind::Particles), settings(std::move(settings_)) {}
    ~ParticleSystem() override;

    Settings settings;

    /// Starts a new emission cycle; no effect while already playing.
    void Play();
    /// Stops emitting; the live particles finish their lives.
    void Stop();
    /// Removes every live particle at once.
    void Clear() { _particles.clear(); }

    /// Playing from `Play` until it is stopped or, not looping, its cycle ended and its last
    /// particle died.
    [[nodiscard]] bool isPlaying() const { return _state == State::Playing; }
    /// Emitting particles now (playing and within its cycle).
    [[nodiscard]] bool isEmitting() const { return _emitting; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return _particles; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(_particles.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    enum class State { Stopped, Playing, Stopping };

    /// Advances the system by `deltaTime` seconds of game time.
    void Simulate(float deltaTime);
    void Emit(int count);
    void Finish();

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    bool _emitting = false;
    float _cycleTime = 0;
    float _rateCarry = 0;
    RenderSystem* _system = nullptr;
};

} // namespace engine
