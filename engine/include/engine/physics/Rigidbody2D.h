#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/physics/BodyType.h"
#include "engine/physics/ForceMode2D.h"

namespace engine {

class PhysicsWorld;

/// A body of the physics world. Its colliders are the enabled colliders on its object and on
/// descendants that have no body of their own. There is no gravity and bodies do not spin: a
/// dynamic body moves by its velocity, a kinematic or static one follows its transform.
class Rigidbody2D : public Component {
public:
    struct Def {
        BodyType type = BodyType::Dynamic;
        /// Mass in arbitrary units; must be above 0.
        float mass = 1.0f;
        /// Initial velocity, world units per second.
        Vector2 velocity{};
    };

    Rigidbody2D() : Rigidbody2D(Def{}) {}
    explicit Rigidbody2D(const Def& def);
    ~Rigidbody2D() override;

    [[nodiscard]] BodyType bodyType() const { return _type; }

    [[nodiscard]] float mass() const { return _mass; }
    /// Sets the mass; a value that is not above 0 is a mistake and is ignored.
    void SetMass(float mass);

    /// World units per second. For kinematic bodies, the displacement of the last step over its
    /// duration; static bodies always read 0. Only a dynamic body's velocity can be set.
    [[nodiscard]] Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);

    /// Adds a force (applied over the next physics step) or an impulse (applied now).
    /// Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    /// The body's world position as the physics world last saw it.
    [[nodiscard]] Vector2 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    BodyType _type;
    float _mass;
    // Kept here while the body is not in a world.
    Vector2 _velocity;
    Vector2 _force{};
    PhysicsWorld* _world = nullptr;
    /// Slot in the physics world, -1 while not registered.
    int _slot = -1;
};

} // namespace engine
