#include "engine/render/DrawList.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The world pose of `t` given its parent's, computed as `Transform::WorldPose` computes it through
// the chain, so the values are the same to the last bit.
Transform::Pose PoseOf(const Transform& t, const Transform::Pose* parent)
{
    Transform::Pose pose{t.localPosition(), t.localScale(), t.localRotation()};
    if (parent != nullptr) {
        pose.position = parent->Apply(t.localPosition());
        pose.scale = Vector3::Scale(parent->scale, t.localScale());
        pose.rotation = parent->rotation + t.localRotation();
    }
    if (pose.rotation != 0.0f) {
        const float a = pose.rotation * DEG_TO_RAD;
        pose.cos = std::cos(a);
        pose.sin = std::sin(a);
    }
    return pose;
}

} // namespace

bool DrawList::Key::operator<(const Key& other) const
{
    if (order != other.order) {
        return order < other.order;
    }
    if (z != other.z) {
        return z > other.z;
    }
    return index < other.index;
}

void DrawList::CollectActive(const GameObject& object, const Transform::Pose* parent)
{
    if (!object.activeInHierarchy()) {
        return;
    }
    const std::size_t first = _found.size();
    for (const auto& component : object.components()) {
        if (Renderer* renderer = component->AsRenderer(); renderer != nullptr && renderer->enabled()) {
            _found.push_back({renderer, {}});
        }
    }
    // An object with nothing to draw and no children (a block's trigger) needs no pose.
    if (_found.size() == first && object.children().empty()) {
        return;
    }
    const Transform::Pose pose = PoseOf(object.transform(), parent);
    for (std::size_t i = first; i < _found.size(); ++i) {
        _found[i].pose = pose;
    }
    for (const auto& child : object.children()) {
        CollectActive(*child, &pose);
    }
}

std::span<const DrawList::Item> DrawList::Collect(const Scene& scene)
{
    _found.clear();
    for (const auto& root : scene.roots()) {
        CollectActive(*root, nullptr);
    }
    // The scene order breaks ties, so an unstable sort of the keys keeps it.
    _keys.clear();
    for (std::size_t i = 0; i < _found.size(); ++i) {
        // A depth that is not a number sorts as the plane z = 0, keeping the order a strict one.
        const float z = _found[i].pose.position.z;
        _keys.push_back({_found[i].renderer->sortingOrder, std::isnan(z) ? 0.0f : z, static_cast<std::uint32_t>(i)});
    }
    // Keys are unique (the place breaks every tie), so an order under which each key is below the
    // next is the sorted one: the last frame's order is checked in linear time and kept when it
    // still holds, as it mostly does from one frame to the next.
    bool sorted = _order.size() == _keys.size();
    for (std::size_t i = 1; sorted && i < _order.size(); ++i) {
        sorted = _keys[_order[i - 1]] < _keys[_order[i]];
    }
    if (!sorted) {
        _sorted.assign(_keys.begin(), _keys.end());
        std::sort(_sorted.begin(), _sorted.end());
        _order.clear();
        for (const Key& key : _sorted) {
            _order.push_back(key.index);
        }
    }
    _items.clear();
    for (const std::uint32_t index : _order) {
        _items.push_back(_found[index]);
    }
    return _items;
}

} // namespace engine
