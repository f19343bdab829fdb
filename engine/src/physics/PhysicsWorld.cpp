#include "physics/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

struct ChainValues {
    Vector3 position;
    float rotation;
    Vector3 scale;
};

ChainValues Chain(const Transform& t)
{
    const Transform* parent = t.parent();
    if (parent == nullptr) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    const ChainValues p = Chain(*parent);
    return {p.position + Vector3::Scale(p.scale, t.localPosition()).RotatedAboutZ(p.rotation),
            p.rotation + t.localRotation(), Vector3::Scale(p.scale, t.localScale())};
}

Vec2d ToD(float x, float y) { return {x, y}; }

Vector2 ToF(Vec2d v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// Changes `v` (the moving side's velocity) for an impact with normal `n` (toward the moving side)
// against a surface moving at `vo`. False when the two were not approaching.
bool Respond(Vec2d& v, Vec2d n, Vec2d vo, double bounce, double friction)
{
    const Vec2d vr = v - vo;
    const double vn = Vec2d::Dot(vr, n);
    if (vn >= 0) {
        return false;
    }
    const double jn = -(1.0 + bounce) * vn;
    const Vec2d vt = vr - n * vn;
    const double vtLength = vt.Length();
    const double speedBefore = v.Length();
    v = v + n * jn;
    if (friction > 0 && vtLength > 0) {
        // Coulomb: the tangential change is bounded by friction times the normal change.
        v = v - vt * (std::min(vtLength, friction * jn) / vtLength);
    }
    // A perfectly elastic bounce off a moving surface takes its direction from the surface's
    // motion but keeps the mover's speed: turning blocks must not pump energy into the balls,
    // which fly on the speed they were launched with. The speed grows only as much as it takes
    // to leave a surface that is catching up.
    if (bounce >= 1 && friction <= 0 && speedBefore > 0 && (vo.x != 0 || vo.y != 0)) {
        const double out = v.Length();
        if (out > 0) {
            const Vec2d d = v * (1.0 / out);
            double speed = speedBefore;
            const double dn = Vec2d::Dot(d, n);
            const double on = Vec2d::Dot(vo, n);
            if (dn > 0 && on > 0) {
                speed = std::max(speed, on / dn * (1 + 1e-9));
            }
            v = d * speed;
        }
    }
    return true;
}

template <class T>
void EraseValue(std::vector<T>& list, T value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

Vector2 PhysicsWorld::Pose::Apply(Vector2 local) const
{
    const float x = scale.x * local.x;
    const float y = scale.y * local.y;
    if (rotation == 0.0f) {
        return {position.x + x, position.y + y};
    }
    return {position.x + (x * cos - y * sin), position.y + (x * sin + y * cos)};
}

PhysicsWorld::Pose PhysicsWorld::PoseOf(const Transform& t)
{
    Pose p;
    const Transform* parent = t.parent();
    if (parent != nullptr && parent == _cachedTransform) {
        const Pose& c = _cachedPose;
        p.position = c.position + Vector3::Scale(c.scale, t.localPosition()).RotatedAboutZ(c.rotation);
        p.rotation = c.rotation + t.localRotation();
        p.scale = Vector3::Scale(c.scale, t.localScale());
    } else {
        const ChainValues v = Chain(t);
        p.position = v.position;
        p.rotation = v.rotation;
        p.scale = v.scale;
    }
    if (p.rotation != 0.0f) {
        const float a = p.rotation * DEG_TO_RAD;
        p.cos = std::cos(a);
        p.sin = std::sin(a);
    }
    _cachedTransform = &t;
    _cachedPose = p;
    return p;
}

PhysicsWorld::PhysicsWorld() : _worldGrid(WORLD_CELL, WORLD_LOOSE), _dynamicGrid(DYNAMIC_CELL, DYNAMIC_LOOSE) {}

PhysicsWorld::~PhysicsWorld()
{
    // Components outliving the world must not call back into it.
    for (Body& b : _bodies) {
        if (b.used && b.rb != nullptr) {
            b.rb->_slot = -1;
            b.rb->_world = nullptr;
        }
    }
    for (ColliderRec& c : _colliders) {
        if (c.used) {
            c.collider->_slot = -1;
            c.collider->_world = nullptr;
        }
    }
}

// ---- slots -----------------------------------------------------------------------------------

namespace {

// A fresh record in `records`: a freed slot reused, or a new one at the end.
template <class Record>
std::uint32_t AllocSlot(std::vector<Record>& records, std::vector<std::uint32_t>& freeSlots)
{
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
    b.invMass = 1.0f / rb._mass;
    ReadBodyPose(b);
    b.startX = b.px;
    b.startY = b.py;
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
    const std::vector<std::uint32_t> colliders = b.colliders;
    for (std::uint32_t c : colliders) {
        MarkPending(c);
    }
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
    if (!rec.pending) {
        rec.pending = true;
        _pending.push_back(colliderSlot);
    }
}

void PhysicsWorld::Detach(std::uint32_t colliderSlot)
{
    ColliderRec& rec = _colliders[colliderSlot];
    for (std::uint32_t s : rec.shapes) {
        Shape& shape = _shapes[s];
        if (shape.grid == GridKind::World) {
            _worldGrid.Remove(s);
        } else if (shape.grid == GridKind::Dynamic) {
            _dynamicGrid.Remove(s);
        }
        shape.used = false;
        _freeShapes.push_back(s);
    }
    rec.shapes.clear();
    if (rec.body == NONE) {
        return;
    }
    Body& body = _bodies[rec.body];
    EraseValue(body.colliders, colliderSlot);
    if (body.rb == nullptr) {
        // The collider's own static body goes with it.
        body.used = false;
        _releasedBodies.push_back(rec.body);
        _ordersDirty = true;
    }
    rec.body = NONE;
}

void PhysicsWorld::ResolvePending()
{
    // Index loop: resolving never queues more, but keep it safe if it ever does.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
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
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb != nullptr && rb->_world == this && rb->_slot >= 0) {
            owner = rb;
            break;
        }
    }
    std::uint32_t bodySlot;
    if (owner != nullptr) {
        bodySlot = static_cast<std::uint32_t>(owner->_slot);
    } else {
        bodySlot = AllocBody();
        Body& b = _bodies[bodySlot];
        b.transform = _colliders[colliderSlot].transform;
        b.type = BodyType::Static;
        b.invMass = 0;
        ReadBodyPose(b);
        b.startX = b.px;
        b.startY = b.py;
    }
    Body& body = _bodies[bodySlot];
    if (body.type == BodyType::Dynamic && body.transform->ChangedSince(body.stamp)) {
        ReadBodyPose(body);
    }
    ColliderRec& rec = _colliders[colliderSlot];
    rec.body = bodySlot;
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
    body.stamp = Transform::CurrentStamp();
}

void PhysicsWorld::BuildShapes(ColliderRec& rec, std::uint32_t bodySlot)
{
    const Collider2D& c = *rec.collider;
    rec.offset = c.offset();
    rec.radius = rec.isEdge ? 0.0f : static_cast<const CircleCollider2D&>(c).radius();
    std::size_t count = 1;
    if (rec.isEdge) {
        const std::size_t points = static_cast<const EdgeCollider2D&>(c).points().size();
        count = points >= 2 ? points - 1 : 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t s = AllocShape();
        Shape& shape = _shapes[s];
        shape.kind = rec.isEdge ? ShapeKind::Segment : ShapeKind::Circle;
        shape.trigger = c.isTrigger();
        shape.bounce = c.material().bounciness;
        shape.friction = c.material().friction;
        shape.collider = static_cast<std::uint32_t>(&rec - _colliders.data());
        shape.colliderId = rec.id;
        shape.body = bodySlot;
        shape.dynamic = _bodies[bodySlot].type == BodyType::Dynamic;
        rec.shapes.push_back(s);
    }
    UpdateGeometry(rec, _bodies[bodySlot]);
    for (std::uint32_t s : rec.shapes) {
        Shape& shape = _shapes[s];
        shape.sax = shape.ax;
        shape.say = shape.ay;
        shape.sbx = shape.bx;
        shape.sby = shape.by;
        shape.moving = false;
        PlaceShape(s);
    }
}

PhysicsWorld::Pose PhysicsWorld::UpdateGeometry(ColliderRec& rec, const Body& body)
{
    const Pose pose = PoseOf(*rec.transform);
    const bool dynamic = body.type == BodyType::Dynamic;
    if (!rec.isEdge) {
        Shape& shape = _shapes[rec.shapes[0]];
        const Vector2 centre = pose.Apply(rec.offset);
        shape.radius = rec.radius * std::fabs(pose.scale.x);
        if (dynamic) {
            shape.offX = centre.x - static_cast<float>(body.px);
            shape.offY = centre.y - static_cast<float>(body.py);
            RefreshDynamicShape(shape, body);
        } else {
            shape.ax = shape.bx = centre.x;
            shape.ay = shape.by = centre.y;
        }
        return pose;
    }
    const std::vector<Vector2>& points = static_cast<const EdgeCollider2D&>(*rec.collider).points();
    Vector2 previous = pose.Apply(points.empty() ? Vector2{} : points[0] + rec.offset);
    for (std::size_t i = 0; i < rec.shapes.size(); ++i) {
        const Vector2 next = pose.Apply(points[i + 1] + rec.offset);
        Shape& shape = _shapes[rec.shapes[i]];
        shape.ax = previous.x;
        shape.ay = previous.y;
        shape.bx = next.x;
        shape.by = next.y;
        shape.radius = 0;
        previous = next;
    }
    return pose;
}

void PhysicsWorld::RefreshDynamicShape(Shape& s, const Body& body)
{
    s.ax = s.bx = s.sax = s.sbx = static_cast<float>(body.px) + s.offX;
    s.ay = s.by = s.say = s.sby = static_cast<float>(body.py) + s.offY;
}

void PhysicsWorld::PlaceShape(std::uint32_t slot)
{
    Shape& s = _shapes[slot];
    if (s.dynamic) {
        // Dynamic bodies collide through their circles only.
        if (s.kind == ShapeKind::Circle) {
            s.grid = GridKind::Dynamic;
            _dynamicGrid.Place(slot, Aabb::Around(s.ax, s.ay, s.radius));
        }
        return;
    }
    s.grid = GridKind::World;
    _worldGrid.Place(
        slot,
        Aabb::Spanning(s.ax, s.ay, s.bx, s.by, s.radius).Union(Aabb::Spanning(s.sax, s.say, s.sbx, s.sby, s.radius)));
}

// ---- body state ------------------------------------------------------------------------------

bool PhysicsWorld::IsAttached(const Collider2D& collider) const
{
    return collider._slot >= 0 && _colliders[static_cast<std::size_t>(collider._slot)].body != NONE;
}

Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D& collider) const
{
    assert(IsAttached(collider));
    return _bodies[_colliders[static_cast<std::size_t>(collider._slot)].body].rb;
}

Vector2 PhysicsWorld::Velocity(const Rigidbody2D& rb) const
{
    const Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
    return b.type == BodyType::Static ? Vector2{} : Vector2{b.vx, b.vy};
}

void PhysicsWorld::SetVelocity(const Rigidbody2D& rb, Vector2 velocity)
{
    Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
    if (b.type == BodyType::Dynamic) {
        b.vx = velocity.x;
        b.vy = velocity.y;
    }
}

void PhysicsWorld::AddForce(const Rigidbody2D& rb, Vector2 force)
{
    Body& b = _bodies[static_cast<std::size_t>(rb._slot)];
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

// ---- ignored pairs ---------------------------------------------------------------------------

void PhysicsWorld::SetIgnored(Collider2D& a, Collider2D& b, bool ignore)
{
    if (&a == &b) {
        return;
    }
    const std::uint64_t key = PairSet::Key(a._id, b._id);
    if (!ignore) {
        _ignored.Erase(key);
        return;
    }
    if (!_ignored.Insert(key)) {
        return;
    }
    // Each side remembers the other so the pair can be dropped when either goes. Lists keep ids
    // of colliders already gone; prune them as a list doubles, which keeps the cost amortised.
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        self->_ignored.push_back(other->_id);
        if (self->_ignored.size() >= self->_ignoredPruneAt) {
            const std::uint32_t id = self->_id;
            std::erase_if(self->_ignored,
                          [this, id](std::uint32_t o) { return !_ignored.Contains(PairSet::Key(id, o)); });
            self->_ignoredPruneAt = std::max<std::size_t>(32, self->_ignored.size() * 2);
        }
    }
}

void PhysicsWorld::ForgetIgnores(Collider2D& collider)
{
    for (std::uint32_t other : collider._ignored) {
        _ignored.Erase(PairSet::Key(collider._id, other));
    }
    collider._ignored.clear();
}

// ---- transforms ------------------------------------------------------------------------------

void PhysicsWorld::SyncFollower(ColliderRec& rec, Body& body)
{
    const Pose pose = UpdateGeometry(rec, body);
    rec.stamp = Transform::CurrentStamp();
    if (rec.transform == body.transform) {
        // The body's own pose, read once.
        body.px = pose.position.x;
        body.py = pose.position.y;
        body.z = pose.position.z;
        body.stamp = rec.stamp;
    }
    for (std::uint32_t s : rec.shapes) {
        Shape& shape = _shapes[s];
        if (body.type == BodyType::Static) {
            // Static bodies teleport.
            shape.sax = shape.ax;
            shape.say = shape.ay;
            shape.sbx = shape.bx;
            shape.sby = shape.by;
        } else if (!shape.moving) {
            shape.moving = true;
            _movers.push_back(s);
        }
        PlaceShape(s);
    }
}

void PhysicsWorld::Sync(float step, bool forStep)
{
    _cachedTransform = nullptr;
    ResolvePending();
    CompactOrders();

    // Nothing changes transforms during a sync: a pose read in it is current.
    const std::uint64_t now = Transform::CurrentStamp();
    for (std::uint32_t slot : _bodyOrder) {
        Body& body = _bodies[slot];
        const bool moved = body.stamp != now && body.transform->ChangedSince(body.stamp);
        if (body.type != BodyType::Dynamic) {
            for (std::uint32_t c : body.colliders) {
                ColliderRec& rec = _colliders[c];
                // The body's chain was walked once; a collider on it or on a direct child needs
                // only its own stamp more.
                bool changed;
                if (rec.transform == body.transform) {
                    changed = moved;
                } else if (rec.transform->parent() == body.transform) {
                    changed = moved || rec.transform->changeStamp() > rec.stamp;
                } else {
                    changed = rec.transform->ChangedSince(rec.stamp);
                }
                if (changed) {
                    SyncFollower(rec, body);
                }
            }
            if (moved && body.stamp != now) {
                ReadBodyPose(body);
            }
            if (forStep && body.type == BodyType::Kinematic) {
                body.vx = static_cast<float>((body.px - body.startX) / step);
                body.vy = static_cast<float>((body.py - body.startY) / step);
            }
            continue;
        }
        // A dynamic body moved by its transform teleports there.
        if (moved) {
            ReadBodyPose(body);
        }
        for (std::uint32_t c : body.colliders) {
            ColliderRec& rec = _colliders[c];
            if (rec.transform->ChangedSince(rec.stamp)) {
                UpdateGeometry(rec, body);
                rec.stamp = Transform::CurrentStamp();
                for (std::uint32_t s : rec.shapes) {
                    PlaceShape(s);
                }
            } else if (moved) {
                for (std::uint32_t s : rec.shapes) {
                    RefreshDynamicShape(_shapes[s], body);
                    PlaceShape(s);
                }
            }
        }
    }
    if (forStep) {
        _step = step;
        _synced = true;
    }
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step(float step)
{
    if (step <= 0) {
        return;
    }
    if (!_synced) {
        Sync(step, true);
    }
    _step = step;
    _contacts.clear();
    _triggers.clear();
    _touches.clear();

    for (std::uint32_t slot : _dynamicOrder) {
        Body& b = _bodies[slot];
        b.vx += b.fx * step * b.invMass;
        b.vy += b.fy * step * b.invMass;
        b.fx = 0;
        b.fy = 0;
        SolveBody(slot);
    }
    ResolveDynamicPairs();
    FinishTriggers();
    WriteBack();
    EndStep();
}

void PhysicsWorld::GatherCandidates(const Aabb& query)
{
    _candidates.clear();
    const double invStep = 1.0 / _step;
    _worldGrid.Query(query, [&](std::uint32_t s) {
        const Shape& shape = _shapes[s];
        const Vec2d a0 = ToD(shape.sax, shape.say);
        const Vec2d b0 = ToD(shape.sbx, shape.sby);
        // Linear motion from the start pose to now.
        const Vec2d va = (ToD(shape.ax, shape.ay) - a0) * invStep;
        const Vec2d vb = (ToD(shape.bx, shape.by) - b0) * invStep;
        _candidates.push_back({s, a0, b0, va, vb, (va + vb) * 0.5});
    });
}

void PhysicsWorld::AddTouch(std::uint32_t shapeA, std::uint32_t shapeB, std::size_t firstOfBody)
{
    const std::uint64_t key = PairSet::Key(_shapes[shapeA].colliderId, _shapes[shapeB].colliderId);
    for (std::size_t i = firstOfBody; i < _touches.size(); ++i) {
        if (_touches[i].key == key) {
            return;
        }
    }
    _touches.push_back({key, shapeA, shapeB});
}

void PhysicsWorld::SolveBody(std::uint32_t bodySlot)
{
    Body& body = _bodies[bodySlot];
    const double h = _step;
    _bodyShapes.clear();
    for (std::uint32_t c : body.colliders) {
        for (std::uint32_t s : _colliders[c].shapes) {
            if (_shapes[s].kind == ShapeKind::Circle) {
                _bodyShapes.push_back(s);
            }
        }
    }
    Vec2d pos{body.px, body.py};
    Vec2d v{body.vx, body.vy};
    if (_bodyShapes.empty()) {
        pos = pos + v * h;
        body.px = pos.x;
        body.py = pos.y;
        return;
    }

    const std::size_t firstTouch = _touches.size();
    _hitKeys.clear();
    double t = 0;
    Aabb covered{};
    bool gathered = false;
    for (int iteration = 0; iteration < MAX_ITERATIONS && t < h; ++iteration) {
        const double remaining = h - t;
        Aabb query{};
        for (std::size_t k = 0; k < _bodyShapes.size(); ++k) {
            const Shape& s = _shapes[_bodyShapes[k]];
            const float cx = static_cast<float>(pos.x) + s.offX;
            const float cy = static_cast<float>(pos.y) + s.offY;
            const Aabb box = Aabb::Spanning(cx, cy, cx + static_cast<float>(v.x * remaining),
                                            cy + static_cast<float>(v.y * remaining), s.radius + 1e-3f);
            query = k == 0 ? box : query.Union(box);
        }
        // After a bounce the rest of the path often lies within what was gathered already.
        if (!gathered || !covered.Contains(query)) {
            GatherCandidates(query);
            covered = query;
            gathered = true;
        }

        // The first impact of any solid pair.
        double best = remaining;
        std::uint32_t bestShape = NONE;
        const Candidate* bestCandidate = nullptr;
        for (const Candidate& cand : _candidates) {
            const Shape& other = _shapes[cand.shape];
            if (other.trigger) {
                continue;
            }
            const Vec2d w = v - cand.velocity;
            const Vec2d a = cand.a0 + cand.va * t;
            const Vec2d b = cand.b0 + cand.vb * t;
            for (std::uint32_t k : _bodyShapes) {
                const Shape& own = _shapes[k];
                if (own.trigger) {
                    continue;
                }
                const Vec2d centre{pos.x + own.offX, pos.y + own.offY};
                const double toi = other.kind == ShapeKind::Circle
                                       ? Sweep::PointCircle(centre - a, w, own.radius + other.radius, best)
                                       : Sweep::PointCapsule(centre, w, a, b, own.radius, best);
                if (toi < best && !IsIgnored(own.colliderId, other.colliderId)) {
                    best = toi;
                    bestShape = k;
                    bestCandidate = &cand;
                }
            }
        }

        // Trigger overlaps along the part of the path actually travelled.
        for (const Candidate& cand : _candidates) {
            const Shape& other = _shapes[cand.shape];
            const Vec2d w = v - cand.velocity;
            const Vec2d a = cand.a0 + cand.va * t;
            const Vec2d b = cand.b0 + cand.vb * t;
            for (std::uint32_t k : _bodyShapes) {
                const Shape& own = _shapes[k];
                if (!own.trigger && !other.trigger) {
                    continue;
                }
                const Vec2d from{pos.x + own.offX, pos.y + own.offY};
                const Vec2d to = from + w * best;
                double distSqr;
                double reach;
                if (other.kind == ShapeKind::Circle) {
                    distSqr = (Sweep::ClosestOnSegment(a, from, to) - a).SqrLength();
                    reach = own.radius + other.radius;
                } else {
                    distSqr = Sweep::SegmentSegmentSqr(from, to, a, b);
                    reach = own.radius;
                }
                // Touching counts, as at the end of the step.
                reach += Sweep::SLOP;
                if (distSqr <= reach * reach && !IsIgnored(own.colliderId, other.colliderId)) {
                    AddTouch(k, cand.shape, firstTouch);
                }
            }
        }

        pos = pos + v * best;
        t += best;
        if (bestCandidate == nullptr) {
            break;
        }

        // Contact geometry at the time of impact.
        const Shape& own = _shapes[bestShape];
        const Shape& other = _shapes[bestCandidate->shape];
        const Vec2d centre{pos.x + own.offX, pos.y + own.offY};
        const Vec2d a = bestCandidate->a0 + bestCandidate->va * t;
        const Vec2d b = bestCandidate->b0 + bestCandidate->vb * t;
        const Vec2d closest = other.kind == ShapeKind::Circle ? a : Sweep::ClosestOnSegment(centre, a, b);
        Vec2d n = centre - closest;
        const double len = n.Length();
        if (len > 0) {
            n = n * (1.0 / len);
        } else {
            const Vec2d w = v - bestCandidate->velocity;
            const double wl = w.Length();
            n = wl > 0 ? w * (-1.0 / wl) : Vec2d{0, 1};
        }
        const Vec2d before = v;
        const double bounce = std::max(own.bounce, other.bounce);
        const double friction = std::sqrt(static_cast<double>(own.friction) * other.friction);
        if (!Respond(v, n, bestCandidate->velocity, bounce, friction)) {
            continue;
        }
        const std::uint64_t key = PairSet::Key(own.colliderId, other.colliderId);
        if (std::find(_hitKeys.begin(), _hitKeys.end(), key) == _hitKeys.end()) {
            _hitKeys.push_back(key);
            const Vec2d point = other.kind == ShapeKind::Circle ? closest + n * other.radius : closest;
            _contacts.push_back({_colliders[own.collider].collider, _colliders[other.collider].collider,
                                 ToF(before - bestCandidate->velocity), ToF(point), ToF(n)});
        }
    }

    body.px = pos.x;
    body.py = pos.y;
    body.vx = static_cast<float>(v.x);
    body.vy = static_cast<float>(v.y);
    for (std::uint32_t s : _bodyShapes) {
        RefreshDynamicShape(_shapes[s], body);
        PlaceShape(s);
    }
}

void PhysicsWorld::ResolveDynamicPairs()
{
    for (std::uint32_t slot : _dynamicOrder) {
        for (std::uint32_t c : _bodies[slot].colliders) {
            for (std::uint32_t k : _colliders[c].shapes) {
                if (_shapes[k].grid != GridKind::Dynamic) {
                    continue;
                }
                _found.clear();
                const Shape& own = _shapes[k];
                _dynamicGrid.Query(Aabb::Around(own.ax, own.ay, own.radius), [this, k](std::uint32_t j) {
                    if (j > k) {
                        _found.push_back(j);
                    }
                });
                for (std::uint32_t j : _found) {
                    Shape& a = _shapes[k];
                    Shape& b = _shapes[j];
                    if (a.body == b.body) {
                        continue;
                    }
                    Vec2d d = ToD(a.ax, a.ay) - ToD(b.ax, b.ay);
                    const double reach = a.radius + b.radius;
                    const double distSqr = d.SqrLength();
                    if (distSqr > reach * reach || IsIgnored(a.colliderId, b.colliderId)) {
                        continue;
                    }
                    if (a.trigger || b.trigger) {
                        _touches.push_back({PairSet::Key(a.colliderId, b.colliderId), k, j});
                        continue;
                    }
                    Body& ba = _bodies[a.body];
                    Body& bb = _bodies[b.body];
                    const double dist = std::sqrt(distSqr);
                    const Vec2d n = dist > 0 ? d * (1.0 / dist) : Vec2d{1, 0};
                    const Vec2d va{ba.vx, ba.vy};
                    const Vec2d vb{bb.vx, bb.vy};
                    const double vn = Vec2d::Dot(va - vb, n);
                    const double invSum = static_cast<double>(ba.invMass) + bb.invMass;
                    if (vn >= 0 || invSum <= 0) {
                        continue;
                    }
                    const double bounce = std::max(a.bounce, b.bounce);
                    const double j0 = -(1.0 + bounce) * vn / invSum;
                    const Vec2d na = va + n * (j0 * ba.invMass);
                    const Vec2d nb = vb - n * (j0 * bb.invMass);
                    ba.vx = static_cast<float>(na.x);
                    ba.vy = static_cast<float>(na.y);
                    bb.vx = static_cast<float>(nb.x);
                    bb.vy = static_cast<float>(nb.y);
                    // Separate the overlap, shared by inverse mass.
                    const double depth = reach - dist;
                    ba.px += n.x * depth * ba.invMass / invSum;
                    ba.py += n.y * depth * ba.invMass / invSum;
                    bb.px -= n.x * depth * bb.invMass / invSum;
                    bb.py -= n.y * depth * bb.invMass / invSum;
                    RefreshDynamicShape(a, ba);
                    RefreshDynamicShape(b, bb);
                    PlaceShape(k);
                    PlaceShape(j);
                    const Vec2d point = ToD(b.ax, b.ay) + n * b.radius;
                    _contacts.push_back({_colliders[a.collider].collider, _colliders[b.collider].collider, ToF(va - vb),
                                         ToF(point), ToF(n)});
                }
            }
        }
    }
}

bool PhysicsWorld::OverlapsNow(const Shape& a, const Shape& b) const
{
    const Vec2d ca = ToD(a.ax, a.ay);
    const double reach = a.radius + b.radius + Sweep::SLOP;
    const Vec2d closest =
        b.kind == ShapeKind::Circle ? ToD(b.ax, b.ay) : Sweep::ClosestOnSegment(ca, ToD(b.ax, b.ay), ToD(b.bx, b.by));
    return (ca - closest).SqrLength() <= reach * reach;
}

void PhysicsWorld::FinishTriggers()
{
    _insideNext.clear();
    for (const Touch& touch : _touches) {
        const Shape& a = _shapes[touch.shapeA];
        const Shape& b = _shapes[touch.shapeB];
        if (!std::binary_search(_inside.begin(), _inside.end(), touch.key)) {
            _triggers.push_back({_colliders[a.collider].collider, _colliders[b.collider].collider});
        }
        if (OverlapsNow(a, b)) {
            _insideNext.push_back(touch.key);
        }
    }
    std::sort(_insideNext.begin(), _insideNext.end());
    _insideNext.erase(std::unique(_insideNext.begin(), _insideNext.end()), _insideNext.end());
    std::swap(_inside, _insideNext);
}

void PhysicsWorld::WriteBack()
{
    for (std::uint32_t slot : _dynamicOrder) {
        Body& b = _bodies[slot];
        b.transform->SetPosition({static_cast<float>(b.px), static_cast<float>(b.py), b.z});
        const std::uint64_t now = Transform::CurrentStamp();
        b.stamp = now;
        for (std::uint32_t c : b.colliders) {
            _colliders[c].stamp = now;
        }
    }
}

void PhysicsWorld::EndStep()
{
    // What moved has been swept; from now on it rests where it is until it moves again.
    for (std::uint32_t s : _movers) {
        Shape& shape = _shapes[s];
        shape.sax = shape.ax;
        shape.say = shape.ay;
        shape.sbx = shape.bx;
        shape.sby = shape.by;
        shape.moving = false;
    }
    _movers.clear();
    for (std::uint32_t slot : _bodyOrder) {
        Body& b = _bodies[slot];
        b.startX = b.px;
        b.startY = b.py;
    }
    _synced = false;
}

// ---- queries ---------------------------------------------------------------------------------

void PhysicsWorld::OverlapCircle(Vector2 point, float radius, std::vector<Collider2D*>& out)
{
    out.clear();
    const Vec2d p{point.x, point.y};
    const Aabb box = Aabb::Around(point.x, point.y, radius);
    _found.clear();
    auto collect = [this](std::uint32_t s) { _found.push_back(s); };
    _worldGrid.Query(box, collect);
    _dynamicGrid.Query(box, collect);
    std::vector<std::pair<std::uint32_t, Collider2D*>> hits;
    for (std::uint32_t s : _found) {
        const Shape& shape = _shapes[s];
        const Vec2d closest = shape.kind == ShapeKind::Circle
                                  ? ToD(shape.ax, shape.ay)
                                  : Sweep::ClosestOnSegment(p, ToD(shape.ax, shape.ay), ToD(shape.bx, shape.by));
        const double reach = static_cast<double>(radius) + shape.radius;
        if ((p - closest).SqrLength() <= reach * reach) {
            hits.emplace_back(shape.colliderId, _colliders[shape.collider].collider);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
               hits.end());
    for (const auto& h : hits) {
        out.push_back(h.second);
    }
}

} // namespace engine
