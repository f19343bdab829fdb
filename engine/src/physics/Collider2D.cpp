/*
 * Holds a collider's settings and keeps the physics world in step with them. While registered, a
 * changed trigger, passable, crossing or material setting takes the collider out and adds it
 * again, whereas a layer change is passed on directly. Enabling registers it, and disabling or
 * destroying takes it out.
 */
#include "engine/physics/Collider2D.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "physics/PhysicsSystem.h"

#include <cassert>

namespace engine {
namespace {

std::uint32_t s_nextId = 1;

} // namespace

Collider2D::Collider2D() : _id(s_nextId++) {}

Collider2D::~Collider2D()
{
    PhysicsSystem::ColliderDestroyed(*this);
    if (_world != nullptr) {
        _world->RemoveCollider(*this);
    }
    // A collider that is already disabled has no _world, yet its ignored pairs may remain, so the
    // world is reached through the engine, if one still exists.
    if (!_ignored.empty() && Engine::HasCurrent()) {
        if (PhysicsSystem* system = Engine::Current().FindSystem<PhysicsSystem>()) {
            system->world().ForgetIgnores(*this);
        }
    }
}

void Collider2D::SetTrigger(bool trigger)
{
    if (trigger != _isTrigger) {
        _isTrigger = trigger;
        ShapeChanged();
    }
}

void Collider2D::SetPassable(bool passable)
{
    if (passable != _isPassable) {
        _isPassable = passable;
        ShapeChanged();
    }
}

void Collider2D::SetCrossesPassable(bool crosses)
{
    if (crosses != _crossesPassable) {
        _crossesPassable = crosses;
        ShapeChanged();
    }
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material)
{
    _material = material;
    ShapeChanged();
}

void Collider2D::SetLayer(int layer)
{
    assert(layer >= 0 && layer < LAYERS);
    if (layer != _layer) {
        _layer = static_cast<std::uint8_t>(layer);
        if (_world != nullptr) {
            _world->LayerChanged(*this);
        }
    }
}

Rigidbody2D* Collider2D::BodyInHierarchy() const
{
    for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        // A disabled body is passed over and the search goes on to the parents.
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb != nullptr && rb->enabled()) {
            return rb;
        }
    }
    return nullptr;
}

void Collider2D::ShapeChanged()
{
    // Registered again, the shapes are rebuilt from the new settings at the next sync.
    if (PhysicsWorld* world = _world) {
        // RemoveCollider sets _world to null, so the call after it needs the local copy.
        world->RemoveCollider(*this);
        world->AddCollider(*this);
    }
}

void Collider2D::OnEnable() { PhysicsSystem::Current().world().AddCollider(*this); }

void Collider2D::OnDisable()
{
    if (_world != nullptr) {
        _world->RemoveCollider(*this);
    }
}

} // namespace engine
