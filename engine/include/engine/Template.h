#pragma once

#include "engine/GameObject.h"
#include "engine/Vector3.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A template ("prefab"): a factory that builds a fresh, detached copy of an object tree.
struct Template {
    std::string path;
    std::function<std::unique_ptr<GameObject>()> build;
};

/// Builds a copy of `original` as the last child of `parent` (a root when null); its active
/// components get their `Awake` before this returns.
GameObject* Instantiate(const Template& original, GameObject* parent);
/// As above, then places the copy at world position `position`.
GameObject* Instantiate(const Template& original, GameObject* parent, Vector3 position);

/// Queues `object` for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Removes `object` from its parent at once and destroys it at the end of the frame.
void DetachAndDestroy(GameObject* object);
/// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* root);

} // namespace engine
