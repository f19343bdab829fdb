#pragma once

#include "engine/MethodCall.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Renderer;
struct Collision2D;

/// Base of every behaviour attached to a game object.
///
/// The engine calls the hooks in its frame order: `Awake` when the component's object first is
/// active in the hierarchy, `Start` before its first `Update`, `FixedUpdate` per physics step,
/// `Update` once per frame, contact hooks after each physics step. Objects inactive in the
/// hierarchy get no `Start`, `Update` or contact calls.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *_gameObject; }
    /// The object's transform; read in place, since the field reads it for thousands of items a frame.
    [[nodiscard]] Transform& transform() const { return *_transform; }

    /// A disabled component gets no `Start`, `Update`, `FixedUpdate` or contacts.
    [[nodiscard]] bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    /// Calls `method` once, `delay` seconds of game time from now. The call survives the
    /// object's deactivation and dies with the component.
    template <class C>
    void Invoke(void (C::*method)(), float delay)
    {
        ScheduleNamed(MethodCall::Of(method), delay, -1);
    }
    /// Calls `method` after `delay` and then every `period` seconds of game time.
    template <class C>
    void InvokeRepeating(void (C::*method)(), float delay, float period)
    {
        ScheduleNamed(MethodCall::Of(method), delay, period);
    }
    /// Runs `fn` once, `delay` seconds from now in real time (`unscaled`) or game time. The task
    /// does not run if the component is destroyed or its object deactivated first.
    void InvokeCallback(float delay, std::function<void()> fn, bool unscaled);

    [[nodiscard]] bool started() const { return _started; }

    /// Whether the dynamic type overrides `OnCollisionEnter2D` / `OnTriggerEnter2D` (or the check
    /// could not tell): contacts are delivered only to components that hear them.
    [[nodiscard]] bool hearsCollisions() const { return _hearsCollisions; }
    [[nodiscard]] bool hearsTriggers() const { return _hearsTriggers; }

    /// This component as a renderer, or null: asked of every component of the scene each frame
    /// by the draw list, for less than a dynamic cast costs.
    [[nodiscard]] virtual Renderer* AsRenderer() { return nullptr; }

private:
    friend class GameObject;
    friend class Scene;

    void ScheduleNamed(MethodCall method, float delay, float period);

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;
    /// The dynamic type, known once the component is attached.
    const std::type_info* _type = nullptr;
    /// Whether the dynamic type overrides `Update` / `FixedUpdate`: only those are walked each
    /// frame. Set when the component is added, from its static type.
    bool _updates = true;
    bool _fixedUpdates = true;
    bool _hearsCollisions = true;
    bool _hearsTriggers = true;
    /// Places in the scene's walk lists, or -1 when not listed.
    std::int32_t _updateSlot = -1;
    std::int32_t _fixedSlot = -1;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;
};

} // namespace engine
