#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TurningGroup.h"

#include <cstdint>

namespace engine {
class SpriteRenderer;
}

namespace Brevane {

class Game;
class Ring;

/// Base of every object on the play field: a ring position in polar coordinates around the
/// field's centre (degrees clockwise from straight up), the ring's rotation, the sprite's fade,
/// and whether the item lies inside the growing arena ring.
class Item : public engine::Component {
public:
    [[nodiscard]] Game* game() const { return _game.get(); }
    void SetGame(Game* game);

    /// Ring items: rotation speed in degrees per second; balls: the push given at launch.
    [[nodiscard]] float speed() const { return _speed; }
    /// A ring's member given another speed turns from now on with a ring of that speed.
    void SetSpeed(float speed);
    /// Remaining health (blocks).
    [[nodiscard]] std::uint64_t health() const { return _health; }
    void SetHealth(std::uint64_t health) { _health = health; }
    /// Damage dealt per hit (balls).
    [[nodiscard]] std::uint64_t power() const { return _power; }
    void SetPower(std::uint64_t power) { _power = power; }

    [[nodiscard]] float radius() const { return _radius; }
    /// The angle on the ring, degrees; a ring's member reads it from its ring.
    [[nodiscard]] float degree() const;
    [[nodiscard]] int numLine() const { return _numLine; }

    /// Stores the ring position, places the item and takes the current rotation speed; a ring's
    /// member moved to another ring or speed turns with a ring of those from now on.
    void SetPosition(float radius, float degree, int numLine);
    /// Places the item at its stored ring position.
    void SetPosition();
    void SetPositionByItem(const Item& item);
    /// Turns with `ring` from now on instead of on its own (the ring's number and speed are the
    /// item's).
    void JoinRing(Ring& ring);
    /// Stops turning with its ring, keeping the angle the ring left it at.
    void LeaveRing();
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

protected:
    // A ring's member whose ring, speed or angle changed: it stays with its ring when the ring
    // and speed are still its own, else it joins the field's ring of its ring and speed.
    void Rejoin();

    engine::SpriteRenderer* sRenderer = nullptr;
    bool _isDying = false;

private:
    engine::Ref<Game> _game;
    engine::Ref<Ring> _ring;
    engine::TurningGroup::Slot _ringSlot = 0;
    float _radius = -1;
    float _degree = -1;
    int _numLine = -1;
    float _speed = 0;
    std::uint64_t _health = 0;
    std::uint64_t _power = 0;
};

} // namespace Brevane
