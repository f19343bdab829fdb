#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The live hierarchy: the root objects in order, the queues of pending `Start`s and deferred
/// destructions, and the per-frame walks that call the components.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Appends `root` to the roots; its active components get their `Awake` now.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    /// Creates an empty root object.
    GameObject* CreateRoot(std::string name);
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

    /// Finds an object by a slash-separated path from a root ("CanvasMenu/bPlay").
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// Every object with `name`, in scene order (inactive ones included).
    [[nodiscard]] std::vector<GameObject*> FindAllByName(std::string_view name) const;
    /// First object with `tag`, in scene order, active objects only.
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    /// Every object with `tag`, in scene order, inactive ones included.
    [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    /// Keeps `root` (a root object) alive across `UnloadAll`.
    void MarkPersistent(GameObject* root);
    /// Destroys every root that is not persistent, at once, calling `OnDestroy`.
    void UnloadAll();

    /// Queues `object` (and its subtree) for destruction at the end of the frame.
    void Destroy(GameObject* object);
    /// Queues a single component for destruction at the end of the frame.
    void Destroy(Component* component);
    /// Removes `object` from its parent at once and destroys it at the end of the frame.
    void DetachAndDestroy(GameObject* object);
    /// The same for every child of `parent`, in one pass.
    void DetachAndDestroyChildren(GameObject* parent);

    // Frame phases, called by the engine in its frame order.
    void RunFixedUpdates();
    void RunStartsAndUpdates();
    void FlushDestroyed();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    /// Components whose `Start` is due, kept in the order they woke.
    void QueueStart(Component* component);

private:
    friend class GameObject;
    friend class Component;

    /// `object` just joined the scene as the last child of its parent (or the last root): its
    /// subtree's components that update are listed in their hierarchy place.
    void ListJoined(const GameObject& object);
    /// `component` was just added as the last of its object's components, which is in the scene.
    void ListAdded(Component& component);
    /// Leaves a hole where `component` was listed; a component that goes never stays listed.
    void Unlist(Component& component);
    static bool IsDue(const Component* c);
    void EnsureWalks();
    void RebuildWalks();
    /// Inserts the pending entries after the last listed component that precedes, in hierarchy
    /// order, the last of `object`'s own components (`afterOwn`) or its whole subtree.
    void InsertPending(const GameObject& object, bool afterOwn);
    /// The enabled components of active objects, in hierarchy order.
    [[nodiscard]] std::vector<Component*> CollectActive() const;

    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    std::unique_ptr<GameObject> TakeOut(GameObject* object);
    void DestroyTree(std::unique_ptr<GameObject> object);

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Ref<GameObject>> _persistent;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::vector<std::unique_ptr<GameObject>> _detached;
    /// Every component of the scene whose type overrides `Update` (`FixedUpdate`), active or not,
    /// in hierarchy order, with holes for those that left since the lists were built. Most
    /// objects of a full field update nothing, so the frame walks these instead of the tree.
    std::vector<Component*> _updaters;
    std::vector<Component*> _fixedUpdaters;
    std::size_t _holes = 0;
    bool _walksStale = true;
    /// True while a walk calls the components: the lists keep their places until it ends.
    bool _walking = false;
    /// Scratch lists of the components being listed, kept to spare an allocation per join.
    std::vector<Component*> _pendingUpdaters;
    std::vector<Component*> _pendingFixedUpdaters;
};

} // namespace engine
