#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Scene;

/// The renderers a front end draws this frame, in the order it draws them.
class DrawList {
public:
    /// Every enabled renderer on an active object: by ascending `sortingOrder`, then farthest
    /// first (larger world z of the object first, the camera looking along +z), then in scene
    /// order (depth first, components in creation order).
    [[nodiscard]] static std::vector<Renderer*> Collect(const Scene& scene);
};

} // namespace engine
