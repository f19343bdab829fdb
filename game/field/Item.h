#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class SpriteRenderer;
}

namespace Brevane {

class Game;

/// Base of every object on the play field: a ring position in polar coordinates around the
/// field's centre (degrees clockwise from straight up), the ring's rotation, the sprite's fade,
/// and whether the item lies inside the growing arena ring.
class Item : public engine::Component {
public:
    [[nodiscard]] Game* game() const { return _game.get(); }
    void SetGame(Game* game);

    /// Ring items: rotation speed in degrees per second; balls: the push given at launch.
    [[nodiscard]] float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Remaining health (blocks).
    [[nodiscard]] std::uint64_t health() const { return _health; }
    void SetHealth(std::uint64_t health) { _health = health; }
    /// Damage dealt per hit (balls).
    [[nodiscard]] std::uint64_t power() const { return _power; }
    void SetPower(std::uint64_t power) { _power = power; }

    [[nodiscard]] float radius() const { return _radius; }
    [[nodiscard]] float degree() const { return _degree; }
    [[nodiscard]] int numLine() const { return _numLine; }

    /// Stores the ring position, places the item and takes the current rotation speed.
    void SetPosition(float radius, float degree, int numLine);
    /// Places the item at its stored ring position.
    void SetPosition();
    void SetPositionByItem(const Item& item);
    /// Sets the alpha of the sprite's colour (0 to 1) when it differs.
    void SetOpacity(float opacity);
    /// Whether the item lies inside the arena ring.
    [[nodiscard]] bool InArea() const;
    /// Whether an item of ring `numLine` lies inside an arena ring of scale `areaScale`.
    [[nodiscard]] static bool InArea(int numLine, double areaScale)
    {
        return static_cast<double>(numLine) + 1.75 < areaScale;
    }
    /// Turns a ring item for one frame: odd rings clockwise, even rings counter-clockwise.
    void UpdateRotation();
    /// The same for the item's game, `g`, already read by the caller.
    void UpdateRotation(const Game& g);

    void Start() override;
    void Update() override;

protected:
    engine::SpriteRenderer* sRenderer = nullptr;
    bool _isDying = false;

private:
    engine::Ref<Game> _game;
    float _radius = -1;
    float _degree = -1;
    int _numLine = -1;
    float _speed = 0;
    std::uint64_t _health = 0;
    std::uint64_t _power = 0;
};

} // namespace Brevane
