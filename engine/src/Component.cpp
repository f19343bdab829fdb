#include "engine/Component.h"

#include "Scheduler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component()
{
    // Listed only while its object is in a scene, which outlives the objects it holds.
    if (_gameObject != nullptr && _gameObject->scene() != nullptr) {
        _gameObject->scene()->Unlist(*this);
    }
}

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_gameObject == nullptr || !_gameObject->activeInHierarchy()) {
        return;
    }
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const
{
    return _enabled && _gameObject != nullptr && _gameObject->activeInHierarchy();
}

void Component::ScheduleNamed(std::function<void()> fn, float delay, float period)
{
    Engine::Current().scheduler().Add(this, std::move(fn), delay, period, false, false);
}

void Component::InvokeCallback(float delay, std::function<void()> fn, bool unscaled)
{
    Engine::Current().scheduler().Add(this, std::move(fn), delay, -1, unscaled, true);
}

} // namespace engine
