#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;

/// A node of the scene: name, tag, active flag, transform, ordered children and components.
///
/// A parent owns its children and components; the scene owns the roots. An object that is not
/// under a scene (built by a template and not yet placed) is inactive in the hierarchy, so its
/// components wait for their `Awake` until it is placed under an active parent.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag;

    [[nodiscard]] Transform& transform() { return _transform; }
    [[nodiscard]] const Transform& transform() const { return _transform; }

    [[nodiscard]] bool activeSelf() const { return _activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Shows or hides the object and its subtree. Components of a subtree that becomes active for
    /// the first time get their `Awake` now.
    void SetActive(bool active);

    [[nodiscard]] GameObject* parent() const { return _parent; }
    [[nodiscard]] Scene* scene() const { return _scene; }
    [[nodiscard]] std::size_t childCount() const { return _children.size(); }
    [[nodiscard]] GameObject* GetChild(std::size_t index) const { return _children[index].get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

    /// Appends `child` as the last child and returns it.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    /// Creates an empty child named `childName`.
    GameObject* CreateChild(std::string childName);
    /// Removes `child` from this object at once and hands it back to the caller.
    std::unique_ptr<GameObject> RemoveChild(GameObject* child);
    /// Moves this object under `newParent` (or to the scene's roots when null), keeping its world
    /// position when `worldPositionStays`.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);

    /// Finds a descendant by a slash-separated path of names ("Top/textLevel").
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// Path of names from the scene root to this object ("CanvasMain/Top/textLevel").
    [[nodiscard]] std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    /// First component of type T on this object or its descendants, in creation order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every component of type T on this object and its descendants, depth first, in creation order.
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// True once `Destroy` was asked for; the object goes at the end of the frame.
    [[nodiscard]] bool pendingDestroy() const { return _pendingDestroy; }

    /// Whether a component of this object hears solid contacts / triggers (enabled or not): the
    /// contact dispatch passes over the objects where none does without walking their components.
    [[nodiscard]] bool hearsCollisions() const { return _collisionHearers > 0; }
    [[nodiscard]] bool hearsTriggers() const { return _triggerHearers > 0; }

    /// `component` as a T, or null: a dynamic cast whose answer is remembered per dynamic type,
    /// since the field asks the same question of thousands of components many times a second.
    template <class T>
    [[nodiscard]] static T* As(Component* component);

private:
    friend class Scene;
    friend class Component;

    Component* AttachComponent(std::unique_ptr<Component> component);
    /// Counts `component` in (`delta` 1) or out (-1) of the hearers of contacts.
    void CountHearers(const Component& component, int delta);
    void RefreshActive();
    void SetSceneRecursive(Scene* scene);
    void SetParentLink(GameObject* parent)
    {
        _parent = parent;
        _transform._parent = parent != nullptr ? &parent->_transform : nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _pendingDestroy = false;
    GameObject* _parent = nullptr;
    /// Where this object was appended among its siblings. Children are only ever appended, so
    /// its index now is at most this, lower by the earlier siblings removed since.
    std::size_t _indexHint = 0;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint32_t _collisionHearers = 0;
    std::uint32_t _triggerHearers = 0;
};

} // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T>
T* GameObject::As(Component* component)
{
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
        // Single inheritance from Component throughout, so once the dynamic type is known to be a
        // T the static cast is exact. A handful of dynamic types per T: a short array suffices.
        struct Cache {
            const std::type_info* types[32] = {};
            bool answers[32] = {};
            int count = 0;
        };
        static Cache cache;
        const std::type_info* type = component->_type;
        for (int i = 0; i < cache.count; ++i) {
            if (cache.types[i] == type) {
                return cache.answers[i] ? static_cast<T*>(component) : nullptr;
            }
        }
        T* cast = dynamic_cast<T*>(component);
        if (cache.count < 32) {
            cache.types[cache.count] = type;
            cache.answers[cache.count] = cast != nullptr;
            ++cache.count;
        }
        return cast;
    } else {
        return dynamic_cast<T*>(component);
    }
}

namespace detail {

/// False only when T visibly inherits the hook from `Component` unchanged; a hook the check cannot
/// see (a private override) counts as overridden, so it is still called.
template <class T>
constexpr bool OverridesUpdate()
{
    if constexpr (requires { &T::Update; }) {
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool OverridesFixedUpdate()
{
    if constexpr (requires { &T::FixedUpdate; }) {
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool OverridesOnCollisionEnter2D()
{
    if constexpr (requires { &T::OnCollisionEnter2D; }) {
        return !std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool OverridesOnTriggerEnter2D()
{
    if constexpr (requires { &T::OnTriggerEnter2D; }) {
        return !std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>;
    } else {
        return true;
    }
}

} // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args)
{
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->_updates = detail::OverridesUpdate<T>();
    raw->_fixedUpdates = detail::OverridesFixedUpdate<T>();
    raw->_hearsCollisions = detail::OverridesOnCollisionEnter2D<T>();
    raw->_hearsTriggers = detail::OverridesOnTriggerEnter2D<T>();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : _components) {
        if (auto* t = As<T>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (auto* t = As<T>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !_activeSelf) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeSelf) {
            continue;
        }
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !_activeSelf) {
        return out;
    }
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const
{
    for (const auto& c : _components) {
        if (auto* t = As<T>(c.get())) {
            out.push_back(t);
        }
    }
    for (const auto& child : _children) {
        if (includeInactive || child->_activeSelf) {
            child->CollectInChildren(out, includeInactive);
        }
    }
}

} // namespace engine
