#pragma once

namespace Brevane {

/// The field's templates: six block shapes, the three projectiles, the diamond, the tap, the
/// bursts, the win confetti and the x10 marker, registered under their "Prefabs/..." paths.
class FieldPrefabs {
public:
    /// World radius of a block's collider; blocks on a ring sit 1.5 apart.
    static constexpr float BLOCK_RADIUS = 0.55f;
    /// World radius of a ball's collider.
    static constexpr float BALL_RADIUS = 0.17f;
    /// World radius of a diamond's trigger.
    static constexpr float DIAMOND_RADIUS = 0.5f;

    static void RegisterAll();
};

} // namespace Brevane
