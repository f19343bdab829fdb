/*
 * Records where an object has been as time-stamped points, oldest first, and gives the width and
 * colour for a point's age. It is registered with the RenderSystem while enabled, which calls
 * Record.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "render/RenderSystem.h"

#include <algorithm>

namespace engine {

TrailRenderer::~TrailRenderer()
{
    if (_system != nullptr) {
        _system->Remove(this);
    }
}

void TrailRenderer::OnEnable()
{
    _system = &Engine::Current().System<RenderSystem>();
    _system->Add(this);
}

void TrailRenderer::OnDisable()
{
    if (_system != nullptr) {
        _system->Remove(this);
        _system = nullptr;
    }
}

void TrailRenderer::Record(float now)
{
    // Stamps rise from front to back, so trimming can stop at the first point young enough.
    while (!_points.empty() && now - _points.front().time > time) {
        _points.pop_front();
    }
    const Vector3 position = transform().position();
    // Game time stood still since the last point: move it rather than stack points on one stamp.
    if (!_points.empty() && _points.back().time == now) {
        _points.back().position = position;
        return;
    }
    _points.push_back({position, now});
}

float TrailRenderer::WidthAt(float age) const
{
    // Age 0 has the start width and age `time` the end width; a zero `time` counts as fully aged.
    const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return startWidth + (endWidth - startWidth) * t;
}

Color TrailRenderer::ColorAt(float age) const
{
    const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return Color::Lerp(startColor, endColor, t);
}

} // namespace engine
