/*
 * Keeps the world's records of bodies, colliders and shapes in slot arrays, and ties them to the
 * components that own them. Adding a collider only queues it; ResolvePending later finds its body,
 * or makes a static one for it alone, and builds its shapes into a grid. Removing a body queues
 * its colliders again, so that they find another. Components and world point at each other through
 * _slot and _world, which must be set and cleared together. Freed body and collider slots wait in
 * released lists until CompactOrders has cleaned the order lists.
 */
#include "physics/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// Bodies and shapes: slots, registration, the shapes built for each collider, and body state.
namespace engine {

PhysicsWorld::PhysicsWorld() : _worldGrid(WORLD_CELL, WORLD_LOOSE), _dynamicGrid(DYNAMIC_CELL, DYNAMIC_LOOSE)
{
    // All 32 bits set: to begin with, every layer's mask includes every layer.
    _layerMasks.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld()
{
    // Components outliving the world must not call back into it.
    for (Body& b : _bodies) {
        // A static body made for a lone collider has no Rigidbody2D to clear.
        if (b.used && b.rb != nullptr) {
            b.rb->_slot = -1;
            b.rb->_world = nullptr;
        }
    }
    for (ColliderRec& c : _colliders) {
        if (c.used) {
            c.collider->_slot = -1;
            c.collider->_world = nullptr;
            c.collider->_attached = false;
            c.collider->_attachedBody = nullptr;
        }
    }
}
// ---- slots -----------------------------------------------------------------------------------

namespace {

// A fresh record in `records`: a freed slot reused, or a new one at the end.
template <class Record>
std::uint32_t AllocSlot(std::vector<Record>& records, std::vector<std::uint32_t>& freeSlots)
{
    // Growing the vector moves its records, so callers must take references after this call, not
    // before. A reused slot is reset first, so nothing of its former owner remains.
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        records[slot] = Record{};
    } else {
        slot = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
    }
    records[slot].used = true;
    return slot;
}

} // namespace

std::uint32_t PhysicsWorld::AllocBody()
{
    const std::uint32_t slot = AllocSlot(_bodies, _freeBodies);
    // The order lists keep the order of adding, which slot numbers lose once freed slots are
    // reused.
    _bodyOrder.push_back(slot);
    return slot;
}

std::uint32_t PhysicsWorld::AllocCollider()
{
    const std::uint32_t slot = AllocSlot(_colliders, _freeColliders);
    _colliderOrder.push_back(slot);
    return slot;
}

std::uint32_t PhysicsWorld::AllocShape() { return AllocSlot(_shapes, _freeShapes); }

void PhysicsWorld::CompactOrders()
{
    if (!_ordersDirty) {
        return;
    }
    // The lists must be cleaned before the released slots become free. If slot 3 were reused at
    // once, it would read as used again, its old entry would stay, and with the new one the body
    // would be listed twice.
    auto bodyGone = [this](std::uint32_t s) { return !_bodies[s].used; };
    _bodyOrder.erase(std::remove_if(_bodyOrder.begin(), _bodyOrder.end(), bodyGone), _bodyOrder.end());
    _dynamicOrder.erase(
        std::remove_if(_dynamicOrder.begin(), _dynamicOrder.end(),
                       [this](std::uint32_t s) { return !_bodies[s].used || _bodies[s].type != BodyType::Dynamic; }),
        _dynamicOrder.end());
    _colliderOrder.erase(std::remove_if(_colliderOrder.begin(), _colliderOrder.end(),
                                        [this](std::uint32_t s) { return !_colliders[s].used; }),
                         _colliderOrder.end());
    _freeBodies.insert(_freeBodies.end(), _releasedBodies.begin(), _releasedBodies.end());
    _freeColliders.insert(_freeColliders.end(), _releasedColliders.begin(), _releasedColliders.end());
    _releasedBodies.clear();
    _releasedColliders.clear();
    _ordersDirty = false;
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb)
{
    assert(rb._slot < 0);
    const std::uint32_t slot = AllocBody();
    Body& b = _bodies[slot];
    b.rb = &rb;
    b.transform = &rb.transform();
    b.type = rb._type;
    // The mass must not be zero; a mass of 4 is kept as 0.25.
    b.invMass = 1.0f / rb._mass;
    ReadBodyPose(b);
    b.startX = b.px;
    b.startY = b.py;
    // While out of the world, a body's velocity and force live in the component. They are taken
    // over here, and RemoveBody writes them back, so disabling and enabling a dynamic body keeps
    // its motion.
    if (b.type == BodyType::Dynamic) {
        b.vx = rb._velocity.x;
        b.vy = rb._velocity.y;
        b.fx = rb._force.x;
        b.fy = rb._force.y;
        _dynamicOrder.push_back(slot);
    }
    rb._slot = static_cast<int>(slot);
    rb._world = this;
    // Colliders below may now belong to this body instead of a parent's or their own.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
        // Colliders that are not registered are skipped; they look for their body when they are
        // added and resolved.
        if (c->_world == this && c->_slot >= 0) {
            MarkPending(static_cast<std::uint32_t>(c->_slot));
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb)
{
    if (rb._slot < 0) {
        return;
    }
    const auto slot = static_cast<std::uint32_t>(rb._slot);
    Body& b = _bodies[slot];
    if (b.type == BodyType::Dynamic) {
        rb._velocity = {b.vx, b.vy};
        rb._force = {b.fx, b.fy};
    }
    // Its colliders look for another body at the next sync.
    const SlotList colliders = b.colliders;
    // Loops over a copy, since MarkPending calls Detach, which erases the collider from the body's
    // own list.
    for (std::uint32_t c : colliders) {
        MarkPending(c);
    }
    // Released here and not in Detach, which frees just the bodies without a Rigidbody2D;
    // otherwise the slot would be released twice.
    _bodies[slot].used = false;
    _bodies[slot].colliders.clear();
    _releasedBodies.push_back(slot);
    _ordersDirty = true;
    rb._slot = -1;
    rb._world = nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& collider)
{
    assert(collider._slot < 0);
    const std::uint32_t slot = AllocCollider();
    ColliderRec& rec = _colliders[slot];
    rec.collider = &collider;
    rec.transform = &collider.transform();
    rec.id = collider._id;
    // Whatever is not an edge is treated as a circle from here on, and BuildShapes casts it so
    // without a check. A new kind of collider needs changes in both places.
    rec.isEdge = dynamic_cast<EdgeCollider2D*>(&collider) != nullptr;
    collider._slot = static_cast<int>(slot);
    collider._world = this;
    rec.pending = true;
    _pending.push_back(slot);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider)
{
    if (collider._slot < 0) {
        return;
    }
    const auto slot = static_cast<std::uint32_t>(collider._slot);
    Detach(slot);
    _colliders[slot].used = false;
    // The slot may still stand in _pending; with both flags cleared, ResolvePending passes over
    // it.
    _colliders[slot].pending = false;
    _releasedColliders.push_back(slot);
    _ordersDirty = true;
    collider._slot = -1;
    collider._world = nullptr;
}

void PhysicsWorld::MarkPending(std::uint32_t colliderSlot)
{
    Detach(colliderSlot);
    ColliderRec& rec = _colliders[colliderSlot];
    // The flag keeps a collider from being queued twice, for example when its body is removed
    // before the last change was resolved.
    if (!rec.pending) {
        rec.pending = true;
        _pending.push_back(colliderSlot);
    }
}

void PhysicsWorld::Detach(std::uint32_t colliderSlot)
{
    // Undoes Resolve: takes the shapes out of their grids, frees them and parts the collider from
    // its body. On a collider not resolved yet it finds no shapes and no body, so calling it again
    // does nothing.
    ColliderRec& rec = _colliders[colliderSlot];
    for (std::uint32_t s : rec.shapes) {
        Shape& shape = _shapes[s];
        if (shape.grid == GridKind::World) {
            _worldGrid.Remove(s);
        } else if (shape.grid == GridKind::Dynamic) {
            _dynamicGrid.Remove(s);
        }
        shape.used = false;
        // Shape slots can be reused at once, because shapes have no order list that could name one
        // twice.
        _freeShapes.push_back(s);
    }
    rec.shapes.clear();
    if (rec.body == NONE) {
        return;
    }
    Body& body = _bodies[rec.body];
    body.colliders.Erase(colliderSlot);
    if (body.rb == nullptr) {
        // The collider's own static body goes with it.
        body.used = false;
        _releasedBodies.push_back(rec.body);
        _ordersDirty = true;
    }
    rec.body = NONE;
    rec.collider->_attached = false;
    rec.collider->_attachedBody = nullptr;
}

void PhysicsWorld::ResolvePending()
{
    // Index loop: resolving never queues more, but keep it safe if it ever does.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // If a slot was released and taken again, it can be queued twice; the first entry clears
        // the flag and the second is skipped.
        const std::uint32_t slot = _pending[i];
        ColliderRec& rec = _colliders[slot];
        if (rec.used && rec.pending) {
            rec.pending = false;
            Resolve(slot);
        }
    }
    _pending.clear();
}

void PhysicsWorld::Resolve(std::uint32_t colliderSlot)
{
    Rigidbody2D* owner = nullptr;
    for (GameObject* o = &_colliders[colliderSlot].collider->gameObject(); o != nullptr; o = o->parent()) {
        // The nearest body registered in this world wins. One not added yet is passed over;
        // AddBody later queues the colliders below it, and they move to it then.
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb != nullptr && rb->_world == this && rb->_slot >= 0) {
            owner = rb;
            break;
        }
    }
    std::uint32_t bodySlot;
    if (owner != nullptr) {
        bodySlot = static_cast<std::uint32_t>(owner->_slot);
    } else {
        // This may move the _bodies array, so the reference used below is taken afterwards.
        bodySlot = AllocBody();
        Body& b = _bodies[bodySlot];
        b.transform = _colliders[colliderSlot].transform;
        b.type = BodyType::Static;
        // An inverse mass of zero stands for a body that no push can move.
        b.invMass = 0;
        ReadBodyPose(b);
        b.startX = b.px;
        b.startY = b.py;
    }
    Body& body = _bodies[bodySlot];
    // The transform may have moved since the pose was last read, and the shapes are about to be
    // built from that pose.
    if (body.type == BodyType::Dynamic && body.transform->ChangedSince(body.stamp)) {
        ReadBodyPose(body);
    }
    ColliderRec& rec = _colliders[colliderSlot];
    rec.body = bodySlot;
    rec.collider->_attached = true;
    rec.collider->_attachedBody = body.rb;
    body.colliders.push_back(colliderSlot);
    BuildShapes(rec, bodySlot);
    rec.stamp = Transform::CurrentStamp();
}

void PhysicsWorld::ReadBodyPose(Body& body)
{
    const Vector3 p = body.transform->position();
    body.px = p.x;
    body.py = p.y;
    body.z = p.z;
    // Records which transform changes the pose already includes, so ChangedSince reports just the
    // later ones.
    body.stamp = Transform::CurrentStamp();
}

void PhysicsWorld::BuildShapes(ColliderRec& rec, std::uint32_t bodySlot)
{
    const Collider2D& c = *rec.collider;
    rec.offset = c.offset();
    rec.centred = BitsOf<std::uint64_t>(rec.offset) == 0;
    rec.radius = rec.isEdge ? 0.0f : static_cast<const CircleCollider2D&>(c).radius();
    std::size_t count = 1;
    if (rec.isEdge) {
        const std::size_t points = static_cast<const EdgeCollider2D&>(c).points().size();
        // An edge has one segment between each two neighbouring points: 4 points give 3. With
        // fewer than two there are no shapes, and the test also keeps 0 - 1 from wrapping round to
        // a huge count.
        count = points >= 2 ? points - 1 : 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t s = AllocShape();
        Shape& shape = _shapes[s];
        shape.kind = rec.isEdge ? ShapeKind::Segment : ShapeKind::Circle;
        // These are copies of the collider's settings, which is why Collider2D registers itself
        // again when one of them changes.
        shape.trigger = c.isTrigger();
        shape.passable = c.isPassable();
        shape.crosses = c.crossesPassable();
        shape.layer = static_cast<std::uint8_t>(c.layer());
        shape.bounce = c.material().bounciness;
        shape.friction = c.material().friction;
        // The slot is worked out from the address, so rec must be an element of _colliders, not a
        // copy.
        shape.collider = static_cast<std::uint32_t>(&rec - _colliders.data());
        shape.colliderId = rec.id;
        shape.ignoresPairs = !c._ignored.empty();
        shape.body = bodySlot;
        shape.dynamic = _bodies[bodySlot].type == BodyType::Dynamic;
        rec.shapes.push_back(s);
    }
    UpdateGeometry(rec, _bodies[bodySlot]);
    for (std::uint32_t s : rec.shapes) {
        Shape& shape = _shapes[s];
        // The start points equal the present ones, so a new shape shows no travel from wherever
        // the collider was before.
        shape.sax = shape.ax;
        shape.say = shape.ay;
        shape.sbx = shape.bx;
        shape.sby = shape.by;
        shape.moving = false;
        PlaceShape(s);
    }
}

// ---- body state ------------------------------------------------------------------------------

Vector2 PhysicsWorld::Velocity(const Rigidbody2D& rb) const
{
    // The body must be registered: a _slot of -1 would turn into a huge index. The same holds for
    // the methods below.
    const Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
    return b.type == BodyType::Static ? Vector2{} : Vector2{b.vx, b.vy};
}

void PhysicsWorld::SetVelocity(const Rigidbody2D& rb, Vector2 velocity)
{
    Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
    // Setting the velocity of a body that is not dynamic has no effect.
    if (b.type == BodyType::Dynamic) {
        b.vx = velocity.x;
        b.vy = velocity.y;
    }
}

void PhysicsWorld::AddForce(const Rigidbody2D& rb, Vector2 force)
{
    Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
    // Forces add up: two calls with (1, 0) leave (2, 0) on top of what was there.
    b.fx += force.x;
    b.fy += force.y;
}

Vector2 PhysicsWorld::Position(const Rigidbody2D& rb) const
{
    const Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
    return {static_cast<float>(b.px), static_cast<float>(b.py)};
}

void PhysicsWorld::SetMass(const Rigidbody2D& rb, float mass)
{
    _bodies[static_cast<std::size_t>(rb._slot)].invMass = 1.0f / mass;
}

} // namespace engine
