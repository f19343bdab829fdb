#pragma once

#include "engine/Vector2.h"

#include <vector>

namespace engine {

class Collider2D;

/// Queries and settings of the current engine's physics world.
class Physics2D {
public:
    /// Stops (or, with `ignore` false, restores) every contact between `a` and `b`: ignored pairs
    /// never touch nor trigger. The setting lasts as long as both colliders live.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    /// Every collider (triggers included) whose shape overlaps the disc, in creation order.
    /// Reads the objects' current transforms.
    [[nodiscard]] static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius);
};

} // namespace engine
