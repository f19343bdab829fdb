#pragma once

#include "engine/Vector2.h"
#include "field/Item.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class TrailRenderer;
} // namespace engine

namespace Brevane {

/// A projectile: waits `num` spawn intervals once play begins, is pushed once in a random
/// direction with its speed, bounces off the arena ring and the blocks, and on a win stops and
/// drifts to the centre. Red balls and rockets derive from it.
class Ball : public Item {
public:
    /// Stored as an int.
    enum class Status : int { Waiting = 0, Spawing = 1, Moving = 2, Stoping = 3 };

    engine::Rigidbody2D* rb = nullptr;
    engine::Collider2D* cCollider = nullptr;
    engine::SpriteRenderer* pRend = nullptr;
    engine::TrailRenderer* trail = nullptr;
    /// Optional booster particles, shown while the booster runs and the ball moves.
    engine::ParticleSystem* particleBooster = nullptr;
    Status status = Status::Waiting;

    [[nodiscard]] int num() const { return _num; }
    void SetNum(int num) { _num = num; }

    /// The push strength now: `speed`, doubled while the booster runs.
    [[nodiscard]] float GetSpeed() const;
    /// Launches in a random whole-degree direction.
    virtual void AddForceRandom();
    /// Stops the ball and pushes it toward `degree` (0 up, clockwise).
    void AddForce(float degree);
    /// The launch, scheduled `num` spawn intervals after play begins.
    void Moving();

    void Start() override;
    void Update() override;

protected:
    /// Pushes the body with `direction` × the current push strength, in force mode.
    void Push(engine::Vector2 direction);

private:
    int _num = 0;
    int _areaSize = 0;
};

} // namespace Brevane
