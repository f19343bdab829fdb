#pragma once

namespace engine {

/// Surface of a collider. A contact bounces with the larger of the two bounces and rubs with the
/// geometric mean of the two frictions.
struct PhysicsMaterial2D {
    /// Coulomb friction coefficient, 0 for a frictionless surface.
    float friction = 0.4f;
    /// Share of the approach speed returned along the contact normal: 0 stops, 1 keeps it all.
    float bounciness = 0.0f;
};

} // namespace engine
