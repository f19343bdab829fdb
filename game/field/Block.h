#pragma once

#include "engine/Color.h"
#include "engine/Template.h"
#include "field/Item.h"

#include <cstdint>
#include <memory>

namespace engine {
class Collider2D;
struct Sprite;
} // namespace engine

namespace Brevane {

/// A breakable item laid out on a ring. Its health is its coin value: every hit pays the damage
/// it does, at most the health left. A hit flashes it white for 0.2 s; a killing hit bursts it and
/// it goes 0.2 s later with a break sound. Damaged blocks fade with their health. Every hit also
/// raises its pay over the block, plays a hit sound and swells the picture (never the collider)
/// for the flash.
class Block : public Item {
public:
    static constexpr float FLASH_SECONDS = 0.2f;
    /// Damage of a red ball or rocket passing through: breaks any block of the shape in one go.
    static constexpr std::uint64_t PASS_THROUGH_DAMAGE = 100000;

    /// Burst of a broken block, "Prefabs/Particles/Block"; loaded by the first block that starts.
    static std::shared_ptr<engine::Template> PARTICLE;
    /// Floating x10 marker, "Prefabs/x10".
    static std::shared_ptr<engine::Template> X10;

    /// The block's circle: solid to the balls, crossed by red balls and rockets as a trigger.
    engine::Collider2D* circleCollider = nullptr;
    /// The block's picture drawn larger, shown while it flashes; none keeps the resting one.
    std::shared_ptr<engine::Sprite> popSprite;

    /// Deals `nb` damage, pays coins and flashes; nothing outside the arena or once broken.
    void Touch(std::uint64_t nb);
    /// Pays field coins through the game controller; the coins added (0 without one).
    std::uint64_t AddCoins(std::uint64_t coins);
    void Explosion();
    /// Runs 0.2 s after each hit: back to the resting colour, or death when broken.
    void DefaultSprite();
    void Die();
    /// Leaves the field without breaking, as a won field clears.
    void Clear();

    [[nodiscard]] bool isDying() const { return _isDying; }
    [[nodiscard]] std::uint64_t healthMax() const { return _healthMax; }

    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void OpacityByHealth();

    engine::Color _color = engine::Color::Black();
    std::shared_ptr<engine::Sprite> _restSprite;
    bool _isBonus = false;
    std::uint64_t _healthMax = 0;
};

} // namespace Brevane
