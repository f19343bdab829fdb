/*
 * Registers the circle's shape again when its radius really changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius)
{
    if (radius != _radius) {
        _radius = radius;
        ShapeChanged();
    }
}

} // namespace engine
