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
    /// The ignored pair alone, whatever the colliders' layers say.
    [[nodiscard]] static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    /// Stops (or restores) every contact between colliders on layer `a` and colliders on layer
    /// `b`; with `a` equal to `b`, a group whose members never touch each other. The setting
    /// takes constant memory however many colliders the layers hold, and lasts as long as the
    /// world. A contact needs both its pair and its layers to allow it.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);

    /// Every collider (triggers included) whose shape overlaps the disc, in creation order.
    /// Reads the objects' current transforms.
    [[nodiscard]] static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius);
};

} // namespace engine
