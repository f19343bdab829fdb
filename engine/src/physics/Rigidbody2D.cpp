/*
 * Lets a body's velocity and force live in its own fields while it has no world, and passes reads
 * and writes to the world once `_world` is set. Enabling adds the body to the current physics
 * world, and disabling or destroying it takes it out. Velocity and force changes are ignored
 * unless the body is dynamic.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "physics/PhysicsSystem.h"

#include <cassert>

namespace engine {

Rigidbody2D::Rigidbody2D(const Def& def) : _type(def.type), _mass(def.mass), _velocity(def.velocity)
{
    assert(def.mass > 0 && "a body's mass must be above 0");
    // The negated test also catches NaN, which `_mass <= 0` would let through.
    if (!(_mass > 0)) {
        _mass = 1.0f;
    }
}

Rigidbody2D::~Rigidbody2D()
{
    if (_world != nullptr) {
        _world->RemoveBody(*this);
    }
}

void Rigidbody2D::SetMass(float mass)
{
    assert(mass > 0 && "a body's mass must be above 0");
    if (!(mass > 0)) {
        return;
    }
    _mass = mass;
    if (_world != nullptr) {
        _world->SetMass(*this, mass);
    }
}

Vector2 Rigidbody2D::velocity() const
{
    if (_world != nullptr) {
        return _world->Velocity(*this);
    }
    return _type == BodyType::Dynamic ? _velocity : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    if (_type != BodyType::Dynamic) {
        return;
    }
    if (_world != nullptr) {
        _world->SetVelocity(*this, velocity);
    } else {
        _velocity = velocity;
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (_type != BodyType::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes velocity at once: 6 on a mass of 2 adds 3. The division relies on
        // `_mass` staying above zero.
        SetVelocity(velocity() + force * (1.0f / _mass));
        return;
    }
    if (_world != nullptr) {
        _world->AddForce(*this, force);
    } else {
        _force += force;
    }
}

Vector2 Rigidbody2D::position() const
{
    if (_world != nullptr) {
        return _world->Position(*this);
    }
    return transform().position().xy();
}

void Rigidbody2D::OnEnable() { PhysicsSystem::Current().world().AddBody(*this); }

void Rigidbody2D::OnDisable()
{
    if (_world != nullptr) {
        _world->RemoveBody(*this);
    }
}

} // namespace engine
