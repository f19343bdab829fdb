/*
 * Maintains the object tree and turns changes in it into component hooks. An object owns its
 * children and components; the parent link is a plain back pointer. Adding, removing and switching
 * objects all end in RefreshActive, which recomputes the activity of the subtree and then runs
 * Awake, OnEnable or OnDisable where it changed. Scene membership has to be updated before that
 * step, since an object outside a scene counts as inactive.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name_) : name(std::move(name_)), _transform(*this) {}

GameObject::~GameObject()
{
    MarkDead();
    // Children first, then components, so nothing below sees a half-destroyed parent.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive();
}

namespace {

// An object whose activity changed, held by Ref because a hook run for an earlier entry may
// destroy it.
struct Transition {
    Ref<GameObject> object;
    bool nowActive;
};

// Recomputes activity down the subtree and records the changed objects, parents first. An object
// is active only if it is in a scene, its parent is active and its own flag is set. `update`
// stores the new flag and tells whether it differed; it is passed in because this free function
// cannot reach the private field.
void CollectTransitions(GameObject& object, bool parentActive, bool inScene, std::vector<Transition>& out,
                        bool (*update)(GameObject&, bool))
{
    const bool active = inScene && parentActive && object.activeSelf();
    if (update(object, active)) {
        out.push_back({Ref<GameObject>(&object), active});
    }
    for (const auto& child : object.children()) {
        CollectTransitions(*child, active, inScene, out, update);
    }
}

} // namespace

void GameObject::RefreshActive()
{
    // A root has no parent to switch it off, so only its own flag and the scene count.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    std::vector<Transition> transitions;
    CollectTransitions(*this, parentActive, _scene != nullptr, transitions, [](GameObject& o, bool active) {
        if (o._activeInHierarchy == active) {
            return false;
        }
        o._activeInHierarchy = active;
        return true;
    });

    // Hooks run after every flag is settled, parents before children, and only while the object
    // still is in the state that caused them (a hook may have changed the hierarchy meanwhile).
    for (const Transition& t : transitions) {
        GameObject* o = t.object.get();
        if (o == nullptr || o->_activeInHierarchy != t.nowActive) {
            continue;
        }
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (t.nowActive) {
                // Awake runs once, at the first activation, even for a disabled component; only
                // OnEnable depends on the enabled flag.
                if (!c->_awoken) {
                    c->_awoken = true;
                    c->Awake();
                    // Awake may have destroyed the component or switched the object off, in which
                    // case neither Start nor OnEnable follows now.
                    if (!c->IsAlive() || !o->_activeInHierarchy) {
                        continue;
                    }
                }
                if (!c->_startQueued && _scene != nullptr) {
                    c->_startQueued = true;
                    o->_scene->QueueStart(c);
                }
                if (c->_enabled && !c->_enabledCalled) {
                    c->_enabledCalled = true;
                    c->OnEnable();
                }
            } else if (c->_enabledCalled) {
                // Only components whose OnEnable has run get OnDisable, so one that was disabled
                // all along hears nothing.
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    // Components leave the old scene's lists here, but joining the new scene's lists is left to
    // the caller, as AddChild does with ListJoined.
    if (_scene != scene && _scene != nullptr) {
        for (const auto& c : _components) {
            _scene->Unlist(*c);
        }
    }
    _scene = scene;
    for (const auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

// Takes ownership of a parentless object and returns a plain pointer to it. Links, scene and lists
// are all set before RefreshActive, whose hooks may already look up the hierarchy.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child)
{
    assert(child && child->_parent == nullptr);
    GameObject* raw = child.get();
    raw->SetParentLink(this);
    // The position it is about to be appended at, which RemoveChild later uses as the upper end of
    // its search.
    raw->_indexHint = _children.size();
    raw->_transform.MarkChanged();
    raw->SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    if (_scene != nullptr) {
        _scene->ListJoined(*raw);
    }
    raw->RefreshActive();
    return raw;
}

GameObject* GameObject::CreateChild(std::string childName)
{
    return AddChild(std::make_unique<GameObject>(std::move(childName)));
}

std::unique_ptr<GameObject> GameObject::RemoveChild(GameObject* child)
{
    if (child == nullptr || child->_parent != this || _children.empty()) {
        return nullptr;
    }
    // A field root holds thousands of children and loses several a frame: search down from the
    // hint rather than across the whole list.
    std::size_t i = std::min(child->_indexHint, _children.size() - 1);
    // Removing an earlier sibling only moves a child down, so it sits at or below its hint: a
    // child added at 7 that lost two earlier siblings is found at 5 after at most three looks.
    while (_children[i].get() != child) {
        if (i == 0) {
            return nullptr;
        }
        --i;
    }
    std::unique_ptr<GameObject> owned = std::move(_children[i]);
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
    owned->SetParentLink(nullptr);
    owned->_transform.MarkChanged();
    // Leaving the scene makes the whole subtree inactive, so the RefreshActive below sends
    // OnDisable to its enabled components before the caller receives ownership.
    owned->SetSceneRecursive(nullptr);
    owned->RefreshActive();
    return owned;
}

// Moves the object by taking it from its present owner and handing it to the new parent, or to the
// scene's roots when `newParent` is null. An active object passes through OnDisable on leaving its
// old parent and OnEnable on joining an active one.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == _parent) {
        return;
    }
    // Read before the move, because the same local position means another world position under a
    // different parent.
    const Vector3 world = _transform.position();
    Scene* scene = _scene;
    std::unique_ptr<GameObject> self;
    if (_parent != nullptr) {
        self = _parent->RemoveChild(this);
    } else if (scene != nullptr) {
        self = scene->TakeRoot(this);
    }
    if (!self) {
        return; // a detached object is owned by whoever built it
    }
    if (newParent != nullptr) {
        newParent->AddChild(std::move(self));
    } else if (scene != nullptr) {
        scene->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        _transform.SetPosition(world);
    }
}

// Follows a slash-separated path of child names, taking the first match at each level without
// backtracking. An empty path gives this object, and "a/" finds the same child as "a".
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const
{
    std::string path = name;
    for (const GameObject* p = _parent; p != nullptr; p = p->_parent) {
        path = p->name + "/" + path;
    }
    return path;
}

// Takes ownership and, on an active object, runs Awake and OnEnable before returning, while Start
// is only queued. On an inactive object these wait for RefreshActive.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_transform = &_transform;
    // Dereferencing gives the concrete class, not Component, because typeid looks at the object's
    // dynamic type.
    raw->_type = &typeid(*raw);
    _components.push_back(std::move(component));
    CountHearers(*raw, 1);
    if (_scene != nullptr) {
        _scene->ListAdded(*raw);
    }
    if (_activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        if (raw->IsAlive() && _activeInHierarchy) {
            raw->_startQueued = true;
            _scene->QueueStart(raw);
            if (raw->_enabled) {
                raw->_enabledCalled = true;
                raw->OnEnable();
            }
        }
    }
    return raw;
}

// Keeps counts of the components that hear collisions and triggers. A delta of -1 becomes
// 4294967295 in the cast, and unsigned wrap-around makes adding it subtract one: 3 becomes 2.
void GameObject::CountHearers(const Component& component, int delta)
{
    if (component._hearsCollisions) {
        _collisionHearers += static_cast<std::uint32_t>(delta);
    }
    if (component._hearsTriggers) {
        _triggerHearers += static_cast<std::uint32_t>(delta);
    }
}

} // namespace engine
