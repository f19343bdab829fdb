/*
 * Runs a component's OnEnable and OnDisable hooks in step with its own flag and its object's
 * activity, and hands its delayed calls to the current engine's scheduler.
 */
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

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // On an inactive object only the flag changes; GameObject::RefreshActive calls OnEnable once
    // the object becomes active.
    if (_gameObject == nullptr || !_gameObject->activeInHierarchy()) {
        return;
    }
    // `_enabledCalled` is updated before the hook runs, so a SetEnabled made inside the hook sees
    // settled state and the two hooks alternate.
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

void Component::ScheduleNamed(MethodCall method, float delay, float period)
{
    Engine::Current().scheduler().AddMethod(this, method, delay, period);
}

void Component::InvokeCallback(float delay, std::function<void()> fn, bool unscaled)
{
    Engine::Current().scheduler().AddTask(this, std::move(fn), delay, unscaled);
}

} // namespace engine
