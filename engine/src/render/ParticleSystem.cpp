/*
 * Emits, moves, fades and retires particles, one Simulate call at a time. Enabling registers the
 * component with the RenderSystem, which then drives Simulate; disabling unregisters it but keeps
 * its particles and state. Playing leads to Stopped only once emission has ended and the last
 * particle has died, with Stopping in between if Stop was called.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A shorter cycle would make a looping system spin without emitting anything useful.
constexpr float MIN_DURATION = 0.001f;
// Bounds the work of one frame when a looping cycle is much shorter than the frame.
constexpr int MAX_CYCLES_PER_FRAME = 64;

// Draws from the range only when it is one: a constant takes no number from the shared
// generator, so settings that do not vary leave the game's random sequence alone.
float Sample(ParticleSystem::Range range)
{
    return range.min == range.max ? range.min : Random::Range(range.min, range.max);
}

Vector3 Direction(float degrees)
{
    const float a = degrees * DEG_TO_RAD;
    return {std::cos(a), std::sin(a), 0};
}

} // namespace

ParticleSystem::~ParticleSystem()
{
    // The pointer is null after OnDisable or once the RenderSystem has gone, so a dead system is
    // not called.
    if (_system != nullptr) {
        _system->Remove(this);
    }
}

void ParticleSystem::OnEnable()
{
    _system = &Engine::Current().System<RenderSystem>();
    _system->Add(this);
    if (settings.playOnAwake && _state == State::Stopped) {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    if (_system != nullptr) {
        _system->Remove(this);
        _system = nullptr;
    }
}

void ParticleSystem::Play()
{
    // This also holds after a one-shot cycle has ended while its particles still live. From
    // Stopping, a restart keeps the living particles.
    if (_state == State::Playing) {
        return;
    }
    _state = State::Playing;
    _emitting = true;
    _cycleTime = 0;
    _rateCarry = 0;
}

void ParticleSystem::Stop()
{
    if (_state != State::Playing) {
        return;
    }
    _state = State::Stopping;
    _emitting = false;
}

void ParticleSystem::Simulate(float deltaTime)
{
    if (_state == State::Stopped && _particles.empty()) {
        return;
    }
    if (deltaTime > 0) {
        // Ageing and moving come before emission, so particles born in this call are still at age
        // 0 and at their starting point.
        std::erase_if(_particles, [deltaTime](Particle& p) {
            p.age += deltaTime;
            return p.age >= p.lifetime;
        });
        for (Particle& p : _particles) {
            p.position += p.velocity * deltaTime;
        }
    }

    const float duration = std::max(settings.duration, MIN_DURATION);
    float remaining = deltaTime;
    int cycles = 0;
    while (_emitting && remaining > 0) {
        const float from = _cycleTime;
        // Each step ends at the cycle's end at the latest. With a looping duration of 0.5, a frame
        // of 1.25 from cycle time 0 runs as 0.5, 0.5 and 0.25, and a burst at time 0 fires three
        // times.
        const float step = std::min(remaining, duration - from);
        const float to = from + step;
        for (const Burst& burst : settings.bursts) {
            // The half-open interval fires a burst on a step boundary once, in the later step.
            if (burst.time >= from && burst.time < to) {
                Emit(burst.count);
            }
        }
        // The fraction is carried over so low rates still emit: at 10 per second, steps of 0.25
        // give 2.5, which emits 2 and keeps 0.5, then 3.
        _rateCarry += settings.emissionRate * step;
        const int steady = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(steady);
        Emit(steady);

        remaining -= step;
        _cycleTime = to;
        if (_cycleTime >= duration) {
            _cycleTime = 0;
            if (!settings.loop) {
                _emitting = false;
            } else if (++cycles == MAX_CYCLES_PER_FRAME) {
                break;
            }
        }
    }

    for (Particle& p : _particles) {
        p.color = p.startColor;
        if (settings.fadeOut && p.lifetime > 0) {
            p.color.a = p.startColor.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
        }
    }

    // Checked last, so a one-shot system that has just emitted waits for those particles.
    if (_state != State::Stopped && !_emitting && _particles.empty()) {
        Finish();
    }
}

void ParticleSystem::Emit(int count)
{
    // Particles over the limit are dropped, not postponed.
    const int room = std::max(0, settings.maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    const Vector3 origin = transform().position();
    // Angle 0 points along +x, so adding 90 makes an unrotated system emit along +y. An arc of 60
    // then covers headings from 60 to 120 degrees.
    const float up = transform().rotation() + 90;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        if (settings.radius > 0) {
            // The square root spreads the starts evenly over the disc's area.
            const float r = settings.radius * std::sqrt(Random::value());
            p.position += Direction(Random::Range(0.0f, 360.0f)) * r;
        }
        const float heading = up + Sample({-settings.arc / 2, settings.arc / 2});
        p.velocity = Direction(heading) * Sample(settings.startSpeed);
        p.size = Sample(settings.startSize);
        p.lifetime = Sample(settings.startLifetime);
        p.startColor = settings.startColor;
        p.color = settings.startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Finish()
{
    _state = State::Stopped;
    _emitting = false;
    if (settings.stopAction == StopAction::Destroy) {
        Destroy(&gameObject());
    }
}

} // namespace engine
