/*
 * Animates one property of a game object from clock times passed to Advance. The first Advance
 * reads the starting value; later ones work out the current loop and the progress within it, and
 * ApplyProgress writes the result. To mode sets values outright, while By and Shake add only
 * differences, so they can share a property with other movement. Once finished or killed, a tween
 * ignores further calls.
 */
#include "engine/tween/Tween.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Frame lengths are floats summed into the clock: a tween that is due within this many seconds
// ends now, so 0.5 s made of frames of 0.02 s ends on the 25th frame.
constexpr double DUE_TOLERANCE = 1e-5;

} // namespace

Tween::Tween(GameObject& target, Property property, Mode mode, Vector3 value, float duration)
    : _target(&target), _property(property), _mode(mode), _value(value), _duration(std::max(0.0f, duration))
{
    assert(duration >= 0 && "a tween cannot last a negative time");
    if (property == Property::AnchoredPosition) {
        _rect = target.GetComponent<RectTransform>();
        assert(_rect && "an anchored move needs a RectTransform");
    }
    // Time counts from creation, not from the first Advance. Both clocks are stored because
    // SetUpdate may choose either one later.
    const Engine::Clock& clock = Engine::Current().clock();
    _startTime = clock.time;
    _startUnscaledTime = clock.unscaledTime;
}

Tween& Tween::SetEase(Ease ease)
{
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops)
{
    assert((loops == -1 || loops >= 1) && "loops are -1 (endless) or at least 1");
    _loops = loops == -1 ? -1 : std::max(1, loops);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    _unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    _onComplete = std::move(callback);
    return *this;
}

bool Tween::isActive() const
{
    return !_finished && !_killed && _target && (_property != Property::AnchoredPosition || _rect);
}

void Tween::Advance(double time, double unscaledTime)
{
    if (!isActive()) {
        return;
    }
    if (!_started) {
        _started = true;
        // Read this late so that the tween starts from where the target is now, not where it was
        // at creation.
        _from = Read();
        if (_mode == Mode::Shake) {
            // ShakeOffset needs its points before the first ApplyProgress.
            NewShakeCycle();
        }
    }
    const double elapsed = _unscaled ? unscaledTime - _startUnscaledTime : time - _startTime;
    assert(!(_duration == 0 && _loops == -1) && "an endless tween needs a duration");
    // Three loops of 0.5 s total 1.5 s. A zero duration gives a total of 0 and ends below, before
    // anything divides by it.
    const double total = _loops == -1 && _duration > 0 ? std::numeric_limits<double>::infinity()
                                                       : static_cast<double>(_duration) * _loops;
    if (elapsed + DUE_TOLERANCE >= total) {
        ApplyProgress(1);
        // Set before the callback runs, so the tween already counts as inactive there.
        _finished = true;
        if (_onComplete) {
            // Moved out first: the callback may kill or replace tweens, this one included.
            const std::function<void()> callback = std::move(_onComplete);
            callback();
        }
        return;
    }
    // With a duration of 0.5, an elapsed time of 1.2 is loop 2, 0.2 into it, so progress is 0.4.
    const auto loop = static_cast<long long>(std::floor((elapsed + DUE_TOLERANCE) / _duration));
    if (loop != _loop) {
        _loop = loop;
        if (_mode == Mode::Shake) {
            NewShakeCycle();
        }
    }
    const double intoLoop = elapsed - static_cast<double>(loop) * _duration;
    // The tolerance can begin a loop slightly early, which makes intoLoop a little negative.
    ApplyProgress(std::clamp(static_cast<float>(intoLoop / _duration), 0.0f, 1.0f));
}

void Tween::ApplyProgress(float t)
{
    if (_mode == Mode::To) {
        // Starts from the current value, so axes outside the mask keep whatever else has moved
        // them.
        Vector3 v = Read();
        const float e = t >= 1 ? 1.0f : Evaluate(_ease, t);
        float* out[] = {&v.x, &v.y, &v.z};
        const float from[] = {_from.x, _from.y, _from.z};
        const float to[] = {_value.x, _value.y, _value.z};
        for (int axis = 0; axis < 3; ++axis) {
            if ((_axes & (1u << axis)) != 0) {
                *out[axis] = t >= 1 ? to[axis] : from[axis] + (to[axis] - from[axis]) * e;
            }
        }
        Write(v);
        return;
    }
    // Relative moves and shakes add only the change since the last pass.
    const Vector3 contribution = _mode == Mode::By ? _value * (t >= 1 ? 1.0f : Evaluate(_ease, t)) : ShakeOffset(t);
    Write(Read() + (contribution - _applied));
    _applied = contribution;
}

Vector3 Tween::Read() const
{
    const Transform& t = _target->transform();
    switch (_property) {
    case Property::Position:
        return t.position();
    case Property::LocalPosition:
        return t.localPosition();
    case Property::LocalScale:
        return t.localScale();
    case Property::AnchoredPosition:
        return Vector3(_rect->anchoredPosition());
    }
    return {};
}

void Tween::Write(Vector3 value)
{
    Transform& t = _target->transform();
    switch (_property) {
    case Property::Position:
        t.SetPosition(value);
        break;
    case Property::LocalPosition:
        t.SetLocalPosition(value);
        break;
    case Property::LocalScale:
        t.SetLocalScale(value);
        break;
    case Property::AnchoredPosition:
        _rect->SetAnchoredPosition(value.xy());
        break;
    }
}

void Tween::NewShakeCycle()
{
    // Uses the tween's own generator, leaving the game's shared random sequence untouched.
    const auto uniform = [this](float low, float high) {
        const auto span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
        const double unit = static_cast<double>(_random() - std::minstd_rand::min()) / span;
        return low + (high - low) * static_cast<float>(unit);
    };
    const long turns =
        std::max(1L, std::lround(static_cast<double>(_shake.vibrato) * static_cast<double>(_shake.duration)));
    // The two extra points are the zero offsets at either end.
    _shakePoints.assign(static_cast<std::size_t>(turns) + 2, Vector3{});
    float angle = uniform(0, 360);
    for (long i = 1; i <= turns; ++i) {
        // With fade-out, five turns reach 1, 0.8, 0.6, 0.4 and 0.2 of the strength.
        const float reach = _shake.fadeOut ? static_cast<float>(turns - i + 1) / static_cast<float>(turns) : 1.0f;
        const float length = _shake.strength * reach;
        _shakePoints[static_cast<std::size_t>(i)] = {std::sin(angle * DEG_TO_RAD) * length,
                                                     std::cos(angle * DEG_TO_RAD) * length, 0};
        // Each turn swings to roughly the opposite side, varied by the randomness in degrees.
        angle += 180 + uniform(-_shake.randomness, _shake.randomness);
    }
}

Vector3 Tween::ShakeOffset(float t) const
{
    // Straight lines between turning points, starting and ending at rest.
    if (t >= 1) {
        return {};
    }
    const std::size_t segments = _shakePoints.size() - 1;
    const float along = t * static_cast<float>(segments);
    // The cap keeps index + 1 within the points. Seven points make six segments, so t = 0.5 lands
    // on point 3.
    const std::size_t index = std::min(segments - 1, static_cast<std::size_t>(along));
    const float blend = std::clamp(along - static_cast<float>(index), 0.0f, 1.0f);
    return Vector3::Lerp(_shakePoints[index], _shakePoints[index + 1], blend);
}

} // namespace engine
