#pragma once

namespace Brevane {

/// The ring layout of the field, in world units.
struct Level {
    /// Radius of the innermost ring.
    float radiusStart = 3;
    /// Number of rings; set at every reset from the arena-size value.
    float radiusNb = 4;
    /// Distance between two successive rings.
    float radiusStep = 1.5f;
    /// Spacing of neighbouring blocks along a ring: an arc length, not an angle.
    float degreeStep = 1.5f;
};

} // namespace Brevane
