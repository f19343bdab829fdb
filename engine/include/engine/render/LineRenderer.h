#pragma once

#include "engine/Color.h"
#include "engine/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// Draws a polyline through `positions`, optionally closed.
///
/// Width and colour are interpolated from the first point (`start...`) to the last
/// (`end...`). Widths are in world units and do not follow the object's scale.
class LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(Kind::Line) {}

    /// The points, in world space or in the object's local space (`useWorldSpace`).
    std::vector<Vector3> positions;
    /// Joins the last point back to the first.
    bool loop = false;
    /// When false, `positions` are local to the object and move, turn and scale with it.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
    /// The points in world space, whatever `useWorldSpace` says.
    [[nodiscard]] std::vector<Vector3> WorldPositions() const;
};

} // namespace engine
