/*
 * Returns the line's points in world space, passing each through the object's transform unless
 * they are stored as world positions already.
 */
#include "engine/render/LineRenderer.h"

#include "engine/GameObject.h"

namespace engine {

std::vector<Vector3> LineRenderer::WorldPositions() const
{
    if (useWorldSpace) {
        return positions;
    }
    std::vector<Vector3> world;
    world.reserve(positions.size());
    const Transform& t = transform();
    for (const Vector3& p : positions) {
        world.push_back(t.TransformPoint(p));
    }
    return world;
}

} // namespace engine
