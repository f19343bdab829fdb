#pragma once

#include "engine/EngineSystem.h"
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

    /// Called as `collider` is destroyed: the contacts still being delivered lose that side, so a
    /// hook may destroy an object at once and the later hooks and contacts see it gone.
    static void ColliderDestroyed(const Collider2D& collider);

    /// A contact taken out of the world; a side reads null once its collider is destroyed.
    struct Message {
        Collider2D* a;
        Collider2D* b;
        Vector2 relativeVelocity;
        Vector2 point;
        Vector2 normal;
        bool trigger;
    };

private:
    /// The messages being delivered, and the delivery a hook started this one from.
    struct Delivery {
        std::vector<Message>& messages;
        Delivery* outer;
    };

    void Dispatch();
    static void Deliver(const Message& m);

    /// The innermost delivery under way, or null.
    inline static Delivery* s_delivering = nullptr;

    PhysicsWorld _world;
    std::vector<Message> _messages;
};

} // namespace engine
