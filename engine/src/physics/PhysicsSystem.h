#pragma once

#include "engine/EngineSystem.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "physics/PhysicsWorld.h"

#include <vector>

namespace engine {

class Collider2D;

/// Runs the physics world at the engine's fixed step: pushes moved transforms before the step's
/// `FixedUpdate`s, steps, writes dynamic bodies back, then delivers the step's contacts with the
/// world unlocked.
class PhysicsSystem final : public EngineSystem {
public:
    /// The current engine's physics system, created on first use.
    [[nodiscard]] static PhysicsSystem& Current();

    [[nodiscard]] PhysicsWorld& world() { return _world; }

    void OnBeforeFixedStep() override;
    void OnFixedStep(float step) override;

private:
    struct Message {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Vector2 relativeVelocity;
        Vector2 point;
        Vector2 normal;
        bool trigger;
    };

    void Dispatch();

    PhysicsWorld _world;
    std::vector<Message> _messages;
};

} // namespace engine
