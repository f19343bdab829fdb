/*
 * Takes new points and calls `ShapeChanged` even when they are equal.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points)
{
    _points = std::move(points);
    ShapeChanged();
}

} // namespace engine
