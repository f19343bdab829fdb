#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A disc around the offset point. The world radius is `radius` times the absolute world scale's x.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : _radius(radius) {}

    /// Local radius, world units before scaling.
    [[nodiscard]] float radius() const { return _radius; }
    void SetRadius(float radius);

private:
    float _radius = 0.5f;
};

} // namespace engine
