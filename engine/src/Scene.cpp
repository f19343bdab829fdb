/*
 * Owns the trees of game objects, runs their components' Start, Update and FixedUpdate, and
 * destroys objects at a point where no walk is using them. Destroy and the detach methods only
 * queue; FlushDestroyed runs the hooks and frees the memory. The components to update sit in two
 * flat lists in hierarchy order, and each component stores its own slot in them. Leaving a list
 * makes a hole, joining splices entries in, and whatever cannot be done in place sets _walksStale,
 * so that EnsureWalks rebuilds both lists before the next walk.
 */
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Runs an object's own hooks before those of its children. The child loop reads the count afresh
// at each step, since a hook may change it.
void CallOnDestroy(GameObject& object)
{
    for (const auto& c : object.components()) {
        if (c->IsAlive()) {
            c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        CallOnDestroy(*object.GetChild(i));
    }
}

// Visits parents before children and elder siblings first, inactive objects included. The update
// lists keep this same order.
template <class F>
void Walk(const GameObject& object, F&& f)
{
    f(object);
    for (const auto& child : object.children()) {
        Walk(*child, f);
    }
}

} // namespace

Scene::~Scene()
{
    // Tear down without hooks: the app is gone.
    _detached.clear();
    _roots.clear();
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root)
{
    GameObject* raw = root.get();
    // The place at which it is appended; InsertPending starts its search for the object here.
    raw->_indexHint = _roots.size();
    raw->SetSceneRecursive(this);
    _roots.push_back(std::move(root));
    // Must come after the push_back, since InsertPending looks for the object among its siblings
    // in _roots.
    ListJoined(*raw);
    raw->RefreshActive();
    return raw;
}

GameObject* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

// Gives the caller ownership, or null when the object is not a root. The roots behind it move down
// by one while their _indexHint stays, so a hint is an upper bound.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root)
{
    auto it = std::find_if(_roots.begin(), _roots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == _roots.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    owned->SetSceneRecursive(nullptr);
    owned->RefreshActive();
    return owned;
}

// Tries the three places that can own an object: its parent, the roots, and the detached trees.
// The last matters for an object that was queued with Destroy and then detached before the flush.
std::unique_ptr<GameObject> Scene::TakeOut(GameObject* object)
{
    if (object->parent() != nullptr) {
        return object->parent()->RemoveChild(object);
    }
    if (auto owned = TakeRoot(object)) {
        return owned;
    }
    auto it = std::find_if(_detached.begin(), _detached.end(), [object](const auto& d) { return d.get() == object; });
    if (it != _detached.end()) {
        std::unique_ptr<GameObject> owned = std::move(*it);
        _detached.erase(it);
        return owned;
    }
    return nullptr;
}

// For "A/B/C" it finds a root named A and asks it for "B/C". Where several roots share a name, a
// failed search goes on with the next one.
GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->name != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        if (GameObject* found = root->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllByName(std::string_view name) const
{
    std::vector<GameObject*> out;
    for (const auto& root : _roots) {
        Walk(*root, [&](const GameObject& o) {
            if (o.name == name) {
                out.push_back(const_cast<GameObject*>(&o));
            }
        });
    }
    return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const
{
    // Takes the first active match in hierarchy order, while FindAllWithTag also returns inactive
    // objects.
    for (GameObject* o : FindAllWithTag(tag)) {
        if (o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    for (const auto& root : _roots) {
        Walk(*root, [&](const GameObject& o) {
            if (o.tag == tag) {
                out.push_back(const_cast<GameObject*>(&o));
            }
        });
    }
    return out;
}

void Scene::MarkPersistent(GameObject* root) { _persistent.emplace_back(root); }

void Scene::UnloadAll()
{
    // Collected first, because TakeRoot erases from _roots and would upset a loop over it.
    std::vector<GameObject*> doomed;
    for (const auto& root : _roots) {
        const bool keep = std::any_of(_persistent.begin(), _persistent.end(),
                                      [&](const Ref<GameObject>& p) { return p.get() == root.get(); });
        if (!keep) {
            doomed.push_back(root.get());
        }
    }
    for (GameObject* root : doomed) {
        // TakeRoot only compares addresses, so a root that an earlier hook already took out gives
        // null here and is skipped.
        if (auto owned = TakeRoot(root)) {
            DestroyTree(std::move(owned));
        }
    }
    FlushDestroyed();
}

// The object stays in the hierarchy until FlushDestroyed; the flag keeps a second call from
// queueing it again.
void Scene::Destroy(GameObject* object)
{
    if (object == nullptr || object->_pendingDestroy) {
        return;
    }
    object->_pendingDestroy = true;
    _destroyQueue.emplace_back(object);
}

void Scene::Destroy(Component* component)
{
    if (component != nullptr) {
        _componentDestroyQueue.emplace_back(component);
    }
}

// Unlike Destroy, takes the object out of the hierarchy at once and leaves only its hooks and its
// freeing to FlushDestroyed. An object already detached has neither parent nor place among the
// roots, so a second call adds nothing.
void Scene::DetachAndDestroy(GameObject* object)
{
    if (object == nullptr) {
        return;
    }
    object->_pendingDestroy = true;
    std::unique_ptr<GameObject> owned = object->parent() ? object->parent()->RemoveChild(object) : TakeRoot(object);
    if (owned) {
        _detached.push_back(std::move(owned));
    }
}

void Scene::DetachAndDestroyChildren(GameObject* parent)
{
    // Takes the whole list at once, so the parent is already childless while the children are
    // unlinked, and no child has to be erased singly.
    std::vector<std::unique_ptr<GameObject>> children = std::move(parent->_children);
    parent->_children.clear();
    for (auto& child : children) {
        child->_pendingDestroy = true;
        child->SetParentLink(nullptr);
        child->SetSceneRecursive(nullptr);
        child->RefreshActive();
        _detached.push_back(std::move(child));
    }
}

void Scene::DestroyTree(std::unique_ptr<GameObject> object)
{
    // All hooks run while the whole tree still exists; only then is it freed.
    CallOnDestroy(*object);
    object.reset();
}

void Scene::FlushDestroyed()
{
    // A destruction hook may queue more; loop until every queue is empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty() || !_detached.empty()) {
        // Each queue is moved out before its loop, so a hook can add to the member without
        // disturbing the iteration; the next pass takes what it added.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            GameObject& owner = c->gameObject();
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            c->OnDestroy();
            auto& list = owner._components;
            // Looked up after the hooks, which may have changed the list. CountHearers reads the
            // component, so it has to come before the erase that frees it.
            const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                owner.CountHearers(*c, -1);
                list.erase(it);
            }
        }

        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Ref<GameObject>& ref : objects) {
            GameObject* o = ref.get();
            // Covers an object that went earlier in this batch, for example along with its queued
            // parent.
            if (o == nullptr) {
                continue;
            }
            if (auto owned = TakeOut(o)) {
                DestroyTree(std::move(owned));
            }
        }

        auto detached = std::move(_detached);
        _detached.clear();
        for (auto& owned : detached) {
            DestroyTree(std::move(owned));
        }
    }
}

void Scene::QueueStart(Component* component) { _pendingStarts.emplace_back(component); }

std::vector<Component*> Scene::CollectActive() const
{
    std::vector<Component*> out;
    // Recurses by itself instead of using Walk, because it must skip everything below an inactive
    // object.
    struct Walker {
        std::vector<Component*>& out;
        void operator()(const GameObject& o) const
        {
            if (!o.activeInHierarchy()) {
                return;
            }
            for (const auto& c : o.components()) {
                if (c->_enabled) {
                    out.push_back(c.get());
                }
            }
            for (const auto& child : o.children()) {
                (*this)(*child);
            }
        }
    };
    const Walker walker{out};
    for (const auto& root : _roots) {
        walker(*root);
    }
    return out;
}

// Puts null in the slot instead of erasing, so the other components' slots stay right and a walk
// under way keeps its index.
void Scene::Unlist(Component& component)
{
    if (component._updateSlot >= 0) {
        _updaters[static_cast<std::size_t>(component._updateSlot)] = nullptr;
        component._updateSlot = -1;
        ++_holes;
    }
    if (component._fixedSlot >= 0) {
        _fixedUpdaters[static_cast<std::size_t>(component._fixedSlot)] = nullptr;
        component._fixedSlot = -1;
        ++_holes;
    }
}

// Null is a hole. The walks ask right before each call, so a component disabled by an earlier one
// in the same walk is skipped.
bool Scene::IsDue(const Component* c)
{
    // Started, enabled and on an object active in the hierarchy; read in place, since the frame
    // asks this of every listed component.
    return c != nullptr && c->_started && c->_enabled && c->_gameObject->activeInHierarchy();
}

void Scene::EnsureWalks()
{
    // Holes pile up as a field breaks; past half the lists, build them afresh.
    if (_walksStale || _holes > (_updaters.size() + _fixedUpdaters.size()) / 2) {
        RebuildWalks();
    }
}

void Scene::RebuildWalks()
{
    // Slots are reset first, since a component no longer under any root would otherwise keep its
    // old number, and a later Unlist would clear another component's entry.
    for (Component* c : _updaters) {
        if (c != nullptr) {
            c->_updateSlot = -1;
        }
    }
    for (Component* c : _fixedUpdaters) {
        if (c != nullptr) {
            c->_fixedSlot = -1;
        }
    }
    _updaters.clear();
    _fixedUpdaters.clear();
    _holes = 0;
    for (const auto& root : _roots) {
        Walk(*root, [this](const GameObject& o) {
            for (const auto& c : o.components()) {
                if (c->_updates) {
                    c->_updateSlot = static_cast<std::int32_t>(_updaters.size());
                    _updaters.push_back(c.get());
                }
                if (c->_fixedUpdates) {
                    c->_fixedSlot = static_cast<std::int32_t>(_fixedUpdaters.size());
                    _fixedUpdaters.push_back(c.get());
                }
            }
        });
    }
    _walksStale = false;
}

// Lists the components of a subtree that has just been attached. When the lists are already stale
// there is nothing to do, as the rebuild will find them.
void Scene::ListJoined(const GameObject& object)
{
    if (_walksStale) {
        return;
    }
    _pendingUpdaters.clear();
    _pendingFixedUpdaters.clear();
    Walk(object, [this](const GameObject& o) {
        for (const auto& c : o.components()) {
            // A slot of 0 or more means the component is already listed and must not be listed
            // twice.
            if (c->_updates && c->_updateSlot < 0) {
                _pendingUpdaters.push_back(c.get());
            }
            if (c->_fixedUpdates && c->_fixedSlot < 0) {
                _pendingFixedUpdaters.push_back(c.get());
            }
        }
    });
    if (!_pendingUpdaters.empty() || !_pendingFixedUpdaters.empty()) {
        InsertPending(object, false);
    }
}

void Scene::ListAdded(Component& component)
{
    if (_walksStale || (!component._updates && !component._fixedUpdates)) {
        return;
    }
    _pendingUpdaters.clear();
    _pendingFixedUpdaters.clear();
    if (component._updates) {
        _pendingUpdaters.push_back(&component);
    }
    if (component._fixedUpdates) {
        _pendingFixedUpdaters.push_back(&component);
    }
    // The new component goes after those its object already has in the list; its own slot is still
    // -1, so the search passes over it.
    InsertPending(component.gameObject(), true);
}

void Scene::InsertPending(const GameObject& object, bool afterOwn)
{
    if (_walking) {
        // A walk in progress reads the lists by index: build them afresh once it is over.
        _walksStale = true;
        return;
    }
    // The last listed entries, in hierarchy order, of what precedes the new ones: the lists are in
    // that order, so the new ones go right after them, or first when nothing precedes. Searched
    // backwards, since what precedes a new item of the field is mostly its elder sibling, listed.
    struct LastListed {
        // Stays -1 when nothing precedes, which splice turns into index 0, the front of the list.
        std::int32_t update = -1;
        std::int32_t fixed = -1;
        [[nodiscard]] bool Done() const { return update >= 0 && fixed >= 0; }
        void Own(const GameObject& o)
        {
            const auto& components = o.components();
            for (auto c = components.rbegin(); c != components.rend() && !Done(); ++c) {
                if (update < 0 && (*c)->_updateSlot >= 0) {
                    update = (*c)->_updateSlot;
                }
                if (fixed < 0 && (*c)->_fixedSlot >= 0) {
                    fixed = (*c)->_fixedSlot;
                }
            }
        }
        // Reads the hierarchy order backwards: the youngest child's subtree first, the object
        // itself last.
        void Subtree(const GameObject& o)
        {
            const auto& children = o.children();
            for (auto child = children.rbegin(); child != children.rend() && !Done(); ++child) {
                Subtree(**child);
            }
            Own(o);
        }
    };
    LastListed previous;
    // Only the lists that gain entries need a place; the others count as found.
    previous.update = _pendingUpdaters.empty() ? 0 : -1;
    previous.fixed = _pendingFixedUpdaters.empty() ? 0 : -1;
    if (afterOwn) {
        previous.Own(object);
    }
    // Looks at the elder siblings, then at the parent's own components, then repeats one level up.
    // Say A has slot 0, its child A1 slot 1 and the next root B slot 2: a new child A2 finds A1,
    // takes slot 2 and pushes B to 3.
    for (const GameObject* o = &object; o != nullptr && !previous.Done(); o = o->parent()) {
        const auto& siblings = o->parent() != nullptr ? o->parent()->children() : _roots;
        // Appended, so at most where it was appended, lower by the earlier siblings removed since.
        std::size_t i = std::min(o->_indexHint, siblings.size() - 1);
        while (siblings[i].get() != o) {
            // Not at or below its hint, so its place is unknown. The lists are still untouched
            // here, and a rebuild takes over.
            if (i == 0) {
                _walksStale = true;
                return;
            }
            --i;
        }
        while (i > 0 && !previous.Done()) {
            --i;
            previous.Subtree(*siblings[i]);
        }
        if (o->parent() != nullptr) {
            previous.Own(*o->parent());
        }
    }
    const auto splice = [this](std::vector<Component*>& list, const std::vector<Component*>& pending, std::int32_t at,
                               std::int32_t Component::*slot) {
        // The first index after the preceding entry. For the list a, hole, hole, b with a as that
        // entry, new x, y and z go in as follows: x and y fill slots 1 and 2, z is inserted at 3,
        // and b moves to 4.
        std::size_t from = static_cast<std::size_t>(at + 1);
        std::size_t next = 0;
        // Holes right at the place take new entries first: a field laid again after a clear
        // fills its predecessors' places instead of pushing the whole list along for each item.
        for (; next < pending.size() && from < list.size() && list[from] == nullptr; ++next, ++from) {
            list[from] = pending[next];
            pending[next]->*slot = static_cast<std::int32_t>(from);
            --_holes;
        }
        // Everything fitted into holes, or nothing was pending for this list, so no other slot
        // changes.
        if (next == pending.size()) {
            return;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(from),
                    pending.begin() + static_cast<std::ptrdiff_t>(next), pending.end());
        // Entries from the insertion point on are new or shifted, so their stored slots are
        // written again.
        for (std::size_t i = from; i < list.size(); ++i) {
            if (list[i] != nullptr) {
                list[i]->*slot = static_cast<std::int32_t>(i);
            }
        }
    };
    splice(_updaters, _pendingUpdaters, previous.update, &Component::_updateSlot);
    splice(_fixedUpdaters, _pendingFixedUpdaters, previous.fixed, &Component::_fixedSlot);
}

void Scene::RunFixedUpdates()
{
    EnsureWalks();
    // Index loop over a list that only gains holes meanwhile: what joins now waits a frame.
    _walking = true;
    for (std::size_t i = 0; i < _fixedUpdaters.size(); ++i) {
        if (Component* c = _fixedUpdaters[i]; IsDue(c)) {
            c->FixedUpdate();
        }
    }
    _walking = false;
}

void Scene::RunStartsAndUpdates()
{
    // Moved out, so that a Start may queue further components; those wait for the next call.
    std::vector<Ref<Component>> pending = std::move(_pendingStarts);
    _pendingStarts.clear();
    std::vector<Ref<Component>> waiting;
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.get();
        if (c == nullptr || c->_started) {
            continue;
        }
        if (c->isActiveAndEnabled()) {
            // Set before the call, so a component that is queued twice starts once.
            c->_started = true;
            c->Start();
        } else {
            // An inactive or disabled component keeps waiting, and Start runs in the first later
            // call that finds it active.
            waiting.push_back(ref);
        }
    }
    // Keep the waiting ones ahead of those queued during these `Start`s.
    waiting.insert(waiting.end(), _pendingStarts.begin(), _pendingStarts.end());
    _pendingStarts = std::move(waiting);

    // Comes after the Starts, so objects they created are already listed, and a component started
    // above gets its first Update in this same call.
    EnsureWalks();
    _walking = true;
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        if (Component* c = _updaters[i]; IsDue(c)) {
            c->Update();
        }
    }
    _walking = false;
}

void Scene::BroadcastApplicationPause(bool paused)
{
    // A copy of the hierarchy as it is now: hooks may change it.
    for (Component* c : CollectActive()) {
        c->OnApplicationPause(paused);
    }
}

void Scene::BroadcastApplicationQuit()
{
    // A copy of the hierarchy as it is now: hooks may change it.
    for (Component* c : CollectActive()) {
        c->OnApplicationQuit();
    }
}

} // namespace engine
