#pragma once

#include "engine/Sprite.h"

#include <memory>

namespace Brevane {

/// The field's pictures, painted in code: six block shapes, balls, the rocket, the gem, the tap,
/// the burst dot, the arena floor. Each is white (or light) so renderers tint it.
class FieldSprites {
public:
    /// World size of a block sprite at scale 1; blocks sit 1.5 apart.
    static constexpr float BLOCK_SIZE = 1.15f;
    /// World diameter of a ball.
    static constexpr float BALL_SIZE = 0.34f;

    /// Paints every field sprite and registers it under "Sprites/Field/...".
    static void RegisterAll();

    /// How much larger a hit block's picture is drawn while it flashes.
    static constexpr float POP_SCALE = 1.18f;

    [[nodiscard]] static std::shared_ptr<engine::Sprite> Block(int shape);
    /// The same picture as `Block(shape)`, drawn `POP_SCALE` times larger.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> BlockPop(int shape);
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Ball();
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Rocket();
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Gem();
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Tap();
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Dot();
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Star();
    [[nodiscard]] static std::shared_ptr<engine::Sprite> ArenaFloor();
};

} // namespace Brevane
