#pragma once

#include "engine/Transform.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class GameObject;
class Scene;

/// The renderers a front end draws this frame, in the order it draws them, each with its
/// object's world pose.
///
/// Kept from frame to frame by the front end, so that collecting allocates nothing once the
/// scene has reached its size.
class DrawList {
public:
    /// One renderer to draw and its object's world values.
    struct Item {
        Renderer* renderer = nullptr;
        /// Equal to the object's `transform().WorldPose()`, worked out once for every object
        /// from its parent's, rather than through the parent chain for each read.
        Transform::Pose pose;
    };

    /// Every enabled renderer on an active object: by ascending `sortingOrder`, then farthest
    /// first (larger world z of the object first, the camera looking along +z), then in scene
    /// order (depth first, components in creation order). Valid until the next call.
    std::span<const Item> Collect(const Scene& scene);

private:
    /// What a renderer is sorted by: its order, its depth, its place in the scene.
    struct Key {
        int order;
        float z;
        std::uint32_t index;

        /// Drawn before `other`.
        bool operator<(const Key& other) const;
    };

    void CollectActive(const GameObject& object, const Transform::Pose* parent);

    /// The renderers in scene order and their sort keys, in the same order.
    std::vector<Item> _found;
    std::vector<Key> _keys;
    /// Drawing order as places in `_found`: the last frame's, kept while it still sorts the keys.
    std::vector<std::uint32_t> _order;
    std::vector<Key> _sorted;
    std::vector<Item> _items;
};

} // namespace engine
