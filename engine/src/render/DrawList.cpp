/*
 * Builds the back-to-front list of renderers to draw. A depth-first walk gathers enabled renderers
 * with their world z, then a sort orders them and the depths are dropped.
 */
#include "engine/render/DrawList.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
    Renderer* renderer;
    float z;
};

void CollectActive(const GameObject& object, std::vector<Entry>& out)
{
    // Returning here prunes the whole subtree, children included.
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (auto* renderer = dynamic_cast<Renderer*>(component.get()); renderer && renderer->enabled()) {
            out.push_back({renderer, object.transform().position().z});
        }
    }
    for (const auto& child : object.children()) {
        CollectActive(*child, out);
    }
}

} // namespace

std::vector<Renderer*> DrawList::Collect(const Scene& scene)
{
    std::vector<Entry> entries;
    for (const auto& root : scene.roots()) {
        CollectActive(*root, entries);
    }
    // Lower sorting orders come first, then larger z, so nearer things paint over farther ones.
    // The stable sort leaves full ties in hierarchy order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        return a.z > b.z;
    });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) {
        out.push_back(e.renderer);
    }
    return out;
}

} // namespace engine
