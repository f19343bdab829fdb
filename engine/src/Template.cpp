/*
 * Turns templates into live objects in the current engine's scene and forwards removal calls to
 * that scene.
 */
#include "engine/Template.h"

#include "engine/Engine.h"

namespace engine {

// The hierarchy takes ownership of the copy, so callers get a plain pointer; without a parent the
// copy becomes a root.
GameObject* Instantiate(const Template& original, GameObject* parent)
{
    std::unique_ptr<GameObject> copy = original.build();
    if (parent != nullptr) {
        return parent->AddChild(std::move(copy));
    }
    return Engine::Current().scene().AddRoot(std::move(copy));
}

GameObject* Instantiate(const Template& original, GameObject* parent, Vector3 position)
{
    std::unique_ptr<GameObject> copy = original.build();
    // Placed before it joins the hierarchy, so its `Awake` already sees where it stands.
    GameObject* raw = copy.get();
    if (parent != nullptr) {
        // The copy has no parent yet, so the world point is converted by hand: under an unrotated,
        // unscaled parent at x 10, world x 12 becomes local 2.
        raw->transform().SetLocalPosition(parent->transform().InverseTransformPoint(position));
        return parent->AddChild(std::move(copy));
    }
    raw->transform().SetLocalPosition(position);
    return Engine::Current().scene().AddRoot(std::move(copy));
}

void Destroy(GameObject* object) { Engine::Current().scene().Destroy(object); }
void Destroy(Component* component) { Engine::Current().scene().Destroy(component); }
void DetachAndDestroy(GameObject* object) { Engine::Current().scene().DetachAndDestroy(object); }
void DontDestroyOnLoad(GameObject* root) { Engine::Current().scene().MarkPersistent(root); }

} // namespace engine
