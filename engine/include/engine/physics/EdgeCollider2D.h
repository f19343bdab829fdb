#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

/// A chain of segments through points in the object's local space (plus the offset); the chain
/// follows the object's world position, rotation and scale. Edges are solid from both sides; a
/// closed loop repeats its first point at the end.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vector2> points) : _points(std::move(points)) {}

    [[nodiscard]] const std::vector<Vector2>& points() const { return _points; }
    /// Replaces the chain; fewer than two points make no segment.
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> _points;
};

} // namespace engine
