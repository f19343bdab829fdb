#pragma once

#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/physics/BodyType.h"
#include "engine/physics/Collider2D.h"
#include "physics/Aabb.h"
#include "physics/PairSet.h"
#include "physics/SlotList.h"
#include "physics/SpatialGrid.h"
#include "physics/Sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class Rigidbody2D;

/// A solid contact found during a step, seen from side `a` (always the side that moved into it).
struct ContactRecord {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    /// a's velocity minus b's before the impact.
    Vector2 relativeVelocity{};
    Vector2 point{};
    /// From b toward a.
    Vector2 normal{};
};

/// A trigger overlap that began during a step.
struct TriggerRecord {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
};

/// The circle-and-segment world: flat arrays of bodies, colliders and shapes, two uniform grids
/// (one for the shapes that follow transforms, one for the dynamic ones), the ignored pairs and
/// layers, and the contacts of the last step.
///
/// A step sweeps every dynamic body's circles over the step against the shapes that follow
/// transforms (each moving linearly from its pose at the last step to its pose now), stops at the
/// first time of impact, responds and carries on for the rest of the step, up to
/// `MAX_ITERATIONS` impacts. Dynamic pairs are resolved afterwards by a plain elastic response.
/// Contacts need a dynamic body on one side. Nothing allocates once the arrays have grown to the
/// scene's size.
class PhysicsWorld {
public:
    /// Impacts one body may have within one step; the rest of a step that needs more is dropped.
    static constexpr int MAX_ITERATIONS = 32;
    /// Cell sizes of the grids and the largest box kept in a single cell, world units. The world
    /// grid's shapes are swept over a step: a block of radius 0.6 turning at 40 u/s stays single.
    static constexpr float WORLD_CELL = 4.0f;
    static constexpr float WORLD_LOOSE = 2.2f;
    static constexpr float DYNAMIC_CELL = 2.0f;
    static constexpr float DYNAMIC_LOOSE = 1.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    [[nodiscard]] Vector2 Velocity(const Rigidbody2D& body) const;
    void SetVelocity(const Rigidbody2D& body, Vector2 velocity);
    void AddForce(const Rigidbody2D& body, Vector2 force);
    [[nodiscard]] Vector2 Position(const Rigidbody2D& body) const;
    void SetMass(const Rigidbody2D& body, float mass);

    void SetIgnored(Collider2D& a, Collider2D& b, bool ignore);
    [[nodiscard]] bool IsIgnored(std::uint32_t idA, std::uint32_t idB) const
    {
        return _ignored.size() != 0 && _ignored.Contains(PairSet::Key(idA, idB));
    }
    /// Moves a registered collider's shapes to its new layer.
    void LayerChanged(const Collider2D& collider);
    /// Whether colliders on layers `a` and `b` are kept from touching (see `Physics2D`).
    void SetLayersIgnored(int a, int b, bool ignore);
    [[nodiscard]] bool LayersIgnored(int a, int b) const { return ((_layerMasks[a] >> b) & 1u) == 0; }
    /// Drops every ignored pair of a collider that goes away.
    void ForgetIgnores(Collider2D& collider);

    /// Brings the world up to date with the transforms. Before a step (`forStep`), kinematic
    /// bodies take their velocity from the displacement since the last step.
    void Sync(float step, bool forStep);
    /// Advances the world by `step` seconds and writes dynamic bodies back to their transforms.
    void Step(float step);

    /// Colliders whose shapes overlap the disc, in id order.
    void OverlapCircle(Vector2 point, float radius, std::vector<Collider2D*>& out);

    [[nodiscard]] const std::vector<ContactRecord>& contacts() const { return _contacts; }
    [[nodiscard]] const std::vector<TriggerRecord>& triggers() const { return _triggers; }

private:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    enum class ShapeKind : std::uint8_t { Circle, Segment };
    enum class GridKind : std::uint8_t { None, World, Dynamic };

    struct Body {
        Rigidbody2D* rb = nullptr; // null for a collider's implicit static body
        Transform* transform = nullptr;
        BodyType type = BodyType::Static;
        float invMass = 1;
        double px = 0;
        double py = 0;
        // Position at the end of the last step (kinematic velocity).
        double startX = 0;
        double startY = 0;
        float z = 0;
        float vx = 0;
        float vy = 0;
        float fx = 0;
        float fy = 0;
        std::uint64_t stamp = 0;
        SlotList colliders;
        bool used = false;
    };

    struct ColliderRec {
        Collider2D* collider = nullptr;
        Transform* transform = nullptr;
        std::uint32_t body = NONE;
        std::uint32_t id = 0;
        std::uint64_t stamp = 0;
        SlotList shapes;
        // A circle's settings, copied when its shapes are built (a change rebuilds them).
        Vector2 offset{};
        float radius = 0;
        bool isEdge = false;
        // The offset is exactly zero: the centre is the transform's place (most circles).
        bool centred = false;
        bool pending = false;
        bool used = false;
    };

    struct Shape {
        // Now: a circle's centre in a; a segment from a to b.
        float ax = 0, ay = 0, bx = 0, by = 0;
        // At the end of the last step; equal to now for anything that did not move since.
        float sax = 0, say = 0, sbx = 0, sby = 0;
        // Dynamic circles: centre minus the body's position.
        float offX = 0, offY = 0;
        float radius = 0;
        float bounce = 0;
        float friction = 0;
        std::uint32_t collider = NONE;
        std::uint32_t colliderId = 0;
        std::uint32_t body = NONE;
        ShapeKind kind = ShapeKind::Circle;
        std::uint8_t layer = 0;
        GridKind grid = GridKind::None;
        bool trigger = false;
        // A solid that is a trigger to crossing shapes; a shape that crosses passable solids.
        bool passable = false;
        bool crosses = false;
        // Its collider has been given an ignored pair (perhaps since dropped): only then is the
        // pair set worth a look.
        bool ignoresPairs = false;
        // On a dynamic body.
        bool dynamic = false;
        bool moving = false;
        bool used = false;
    };

    // A shape near a moving body: its ends at the start of the step and their velocities.
    struct Candidate {
        std::uint32_t shape;
        Vec2d a0;
        Vec2d b0;
        Vec2d va;
        Vec2d vb;
        // The whole shape's velocity; a segment moves with the mean of its ends.
        Vec2d velocity;
    };

    // A transform's world values. The rotation's cosine and sine are worked out on first need:
    // most circles sit at their transform's origin, where the turn changes nothing.
    struct Pose {
        Vector3 position;
        float rotation = 0;
        Vector3 scale{1, 1, 1};

        // Takes new values in place; the turn is worked out again on first need.
        void Set(Vector3 newPosition, float newRotation, Vector3 newScale)
        {
            position = newPosition;
            rotation = newRotation;
            scale = newScale;
            _turnKnown = false;
        }
        [[nodiscard]] Vector2 Apply(Vector2 local) const
        {
            const Vector3 turned = Turn({scale.x * local.x, scale.y * local.y, 0});
            return {position.x + turned.x, position.y + turned.y};
        }
        // `local`, already scaled, turned by the rotation.
        [[nodiscard]] Vector3 Turn(Vector3 local) const
        {
            if (rotation == 0.0f || (local.x == 0.0f && local.y == 0.0f)) {
                return local;
            }
            if (!_turnKnown) {
                WorkOutTurn();
            }
            return {local.x * _cos - local.y * _sin, local.x * _sin + local.y * _cos, local.z};
        }

    private:
        void WorkOutTurn() const;

        mutable float _cos = 1;
        mutable float _sin = 0;
        mutable bool _turnKnown = false;
    };

    // Where a swept body's contacts and trigger touches sit in the step's records.
    struct SweptRecords {
        std::uint32_t contacts;
        std::uint32_t contactsEnd;
        std::uint32_t touches;
        std::uint32_t touchesEnd;
    };

    // Fewer dynamic bodies than this are swept in registration order; tiles per side of the
    // sweep order's grid.
    static constexpr std::uint32_t SWEEP_ORDER_MIN = 64;
    static constexpr std::uint32_t SWEEP_TILES = 64;

    struct Touch {
        std::uint64_t key;
        std::uint32_t shapeA;
        std::uint32_t shapeB;
    };

    std::uint32_t AllocBody();
    std::uint32_t AllocCollider();
    std::uint32_t AllocShape();
    void CompactOrders();
    void ResolvePending();
    void Resolve(std::uint32_t colliderSlot);
    void Detach(std::uint32_t colliderSlot);
    void MarkPending(std::uint32_t colliderSlot);
    void BuildShapes(ColliderRec& rec, std::uint32_t bodySlot);
    // Recomputes the collider's shapes from its transform; returns the transform's pose, valid
    // until the next pose is read.
    const Pose& UpdateGeometry(ColliderRec& rec, const Body& body)
    {
        const Pose& pose = PoseOf(*rec.transform);
        if (rec.isEdge) {
            UpdateSegments(rec, pose);
            return pose;
        }
        Shape& shape = _shapes[rec.shapes[0]];
        const Vector2 centre = pose.Apply(rec.offset);
        shape.radius = rec.radius * std::fabs(pose.scale.x);
        if (body.type == BodyType::Dynamic) {
            shape.offX = centre.x - static_cast<float>(body.px);
            shape.offY = centre.y - static_cast<float>(body.py);
            RefreshDynamicShape(shape, body);
        } else {
            shape.ax = shape.bx = centre.x;
            shape.ay = shape.by = centre.y;
        }
        return pose;
    }
    void UpdateSegments(ColliderRec& rec, const Pose& pose);
    // Re-reads a collider of a body that follows its transform; `now` is the stamp of the sync.
    // Kept inline: the sync runs it for every block of a turning field at every step.
    void SyncFollower(ColliderRec& rec, Body& body, std::uint64_t now)
    {
        const Pose& pose = PoseOf(*rec.transform);
        rec.stamp = now;
        if (rec.transform == body.transform) {
            // The body's own pose, read once.
            body.px = pose.position.x;
            body.py = pose.position.y;
            body.z = pose.position.z;
            body.stamp = now;
        }
        const bool teleports = body.type == BodyType::Static;
        if (rec.isEdge) {
            SyncSegments(rec, pose, teleports);
            return;
        }
        // A circle: its one shape, both ends at its centre, swept from where the last step left
        // it (static bodies teleport, so their sweep starts where they are now).
        const std::uint32_t slot = rec.shapes[0];
        Shape& shape = _shapes[slot];
        // Pose::Apply of a zero offset, with the same arithmetic and without its tests.
        const Vector2 centre =
            rec.centred ? Vector2{pose.position.x + pose.scale.x * 0.0f, pose.position.y + pose.scale.y * 0.0f}
                        : pose.Apply(rec.offset);
        const float radius = rec.radius * std::fabs(pose.scale.x);
        shape.radius = radius;
        shape.ax = shape.bx = centre.x;
        shape.ay = shape.by = centre.y;
        if (teleports) {
            shape.sax = shape.sbx = centre.x;
            shape.say = shape.sby = centre.y;
        } else if (!shape.moving) {
            shape.moving = true;
            _movers.push_back(slot);
        }
        shape.grid = GridKind::World;
        const Aabb box{std::min(centre.x, shape.sax) - radius, std::min(centre.y, shape.say) - radius,
                       std::max(centre.x, shape.sax) + radius, std::max(centre.y, shape.say) + radius};
        if (teleports) {
            _worldGrid.Place(slot, box);
        } else {
            // A kinematic follower moves at most steps, as a turning field's blocks all do.
            _worldGrid.PlaceMoving(slot, box);
        }
    }
    // SyncFollower's part for an edge's segments.
    void SyncSegments(ColliderRec& rec, const Pose& pose, bool teleports);
    // World pose of `t`, valid until the next pose is read; reuses the last pose read when it
    // was t's or its parent's, and the last parent's pose composed with.
    [[nodiscard]] const Pose& PoseOf(const Transform& t)
    {
        if (&t == _cachedTransform) {
            return _cachedPose;
        }
        if (_cachedTransform != nullptr && t.parent() == _cachedTransform && IsIdentity(t)) {
            // A child that only carries another collider of its object stands where the object does.
            _cachedTransform = &t;
            return _cachedPose;
        }
        if (const Transform* parent = t.parent(); parent != nullptr && parent == _cachedParent &&
                                                  parent != _cachedTransform && _cachedParentPose.rotation == 0.0f) {
            // One of the objects under the last parent, which does not turn: no call, no turn.
            const Pose& c = _cachedParentPose;
            _cachedPose.Set(c.position + Vector3::Scale(c.scale, t.localPosition()), c.rotation + t.localRotation(),
                            Vector3::Scale(c.scale, t.localScale()));
            _cachedTransform = &t;
            return _cachedPose;
        }
        return ReadPose(t);
    }
    // Whether `t`'s local values are exactly zero place, no turn and unit scale, tested on their
    // bits: a negative zero fails it and takes the general path, which gives the same pose.
    // A value's bits (the browser build's standard library has no std::bit_cast).
    template <class To, class From>
    [[nodiscard]] static To BitsOf(const From& value)
    {
        static_assert(sizeof(To) == sizeof(From));
        To bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    [[nodiscard]] static bool IsIdentity(const Transform& t)
    {
        const Vector3 p = t.localPosition();
        const Vector3 s = t.localScale();
        constexpr std::uint32_t ONE = 0x3F800000u;
        return (BitsOf<std::uint32_t>(p.x) | BitsOf<std::uint32_t>(p.y) | BitsOf<std::uint32_t>(p.z) |
                BitsOf<std::uint32_t>(t.localRotation()) | (BitsOf<std::uint32_t>(s.x) ^ ONE) |
                (BitsOf<std::uint32_t>(s.y) ^ ONE) | (BitsOf<std::uint32_t>(s.z) ^ ONE)) == 0;
    }
    // PoseOf for a transform whose pose must be composed.
    const Pose& ReadPose(const Transform& t);
    static void RefreshDynamicShape(Shape& s, const Body& body)
    {
        s.ax = s.bx = s.sax = s.sbx = static_cast<float>(body.px) + s.offX;
        s.ay = s.by = s.say = s.sby = static_cast<float>(body.py) + s.offY;
    }
    void ReadBodyPose(Body& body);
    void PlaceShape(std::uint32_t shapeSlot)
    {
        Shape& s = _shapes[shapeSlot];
        if (s.dynamic) {
            // Dynamic bodies collide through their circles only.
            if (s.kind == ShapeKind::Circle) {
                s.grid = GridKind::Dynamic;
                _dynamicLayers |= 1u << s.layer;
                _dynamicGrid.Place(shapeSlot, Aabb::Around(s.ax, s.ay, s.radius));
            }
            return;
        }
        s.grid = GridKind::World;
        _worldGrid.Place(shapeSlot, Aabb::Spanning(s.ax, s.ay, s.bx, s.by, s.radius)
                                        .Union(Aabb::Spanning(s.sax, s.say, s.sbx, s.sby, s.radius)));
    }

    // Whether two shapes meet as triggers: either is one, or one crosses the other's passable solid.
    [[nodiscard]] static bool MeetAsTriggers(const Shape& a, const Shape& b)
    {
        return a.trigger || b.trigger || (a.crosses && b.passable) || (a.passable && b.crosses);
    }

    // Whether two shapes never touch: their layers ignore each other, or their pair is ignored.
    [[nodiscard]] bool Ignores(const Shape& a, const Shape& b) const
    {
        return ((_layerMasks[a.layer] >> b.layer) & 1u) == 0 ||
               (a.ignoresPairs && b.ignoresPairs && IsIgnored(a.colliderId, b.colliderId));
    }

    // Fills `_sweepOrder` with the dynamic bodies' indices in `_dynamicOrder`, near ones together.
    void OrderForSweep();
    // Sweeps one dynamic body over the step: its first impact, the triggers it touches along the
    // way there, the response, and again for the rest of the step.
    void SolveBody(std::uint32_t bodySlot);
    // The first solid impact of a body's circles within `remaining` seconds from time `t` of the
    // step (none: the whole of `remaining`, no candidate).
    struct Impact {
        double time;
        std::uint32_t own;
        const Candidate* candidate;
    };
    // Fills `_bodyShapes` with the body's circles; whether one of them is a trigger or crosses
    // passable solids (so that it meets triggers among solids).
    bool CollectBodyCircles(const Body& body);
    // The box the body's circles cover over `remaining` seconds.
    [[nodiscard]] Aabb PathBox(Vec2d pos, Vec2d v, double remaining) const;
    [[nodiscard]] Impact FirstImpact(Vec2d pos, Vec2d v, double t, double remaining) const;
    // Records the trigger overlaps along the `travelled` seconds of the path from time `t`.
    void TouchTriggersAlong(Vec2d pos, Vec2d v, double t, double travelled, bool ownTrigger, std::size_t firstTouch);
    // Changes `v` for the impact and records the pair's contact, once per step.
    void RespondToImpact(Vec2d pos, Vec2d& v, double t, const Impact& impact);
    // Puts the swept bodies' contacts and touches back in registration order and places their
    // shapes in the dynamic grid in that order.
    void RestoreRecordOrder();
    void GatherCandidates(const Aabb& query);
    void AddTouch(std::uint32_t shapeA, std::uint32_t shapeB, std::size_t firstOfBody);
    void ResolveDynamicPairs();
    void FinishTriggers();
    [[nodiscard]] bool OverlapsNow(const Shape& a, const Shape& b) const;
    void WriteBack();
    void EndStep();

    std::vector<Body> _bodies;
    std::vector<ColliderRec> _colliders;
    std::vector<Shape> _shapes;
    std::vector<std::uint32_t> _freeBodies;
    std::vector<std::uint32_t> _freeColliders;
    std::vector<std::uint32_t> _freeShapes;
    // Freed body and collider slots wait here until the orders are compacted.
    std::vector<std::uint32_t> _releasedBodies;
    std::vector<std::uint32_t> _releasedColliders;
    bool _ordersDirty = false;

    // Registration order, which is also the order of simulation and of contacts.
    std::vector<std::uint32_t> _bodyOrder;
    std::vector<std::uint32_t> _dynamicOrder;
    std::vector<std::uint32_t> _colliderOrder;
    std::vector<std::uint32_t> _pending;
    std::vector<std::uint32_t> _movers;

    SpatialGrid _worldGrid;
    SpatialGrid _dynamicGrid;
    PairSet _ignored;
    // Bit b of entry a: layers a and b may touch.
    std::array<std::uint32_t, Collider2D::LAYERS> _layerMasks{};
    // Every layer a shape in the dynamic grid has been on.
    std::uint32_t _dynamicLayers = 0;

    // The last pose read, and the last parent's pose that had to be walked up to; valid until
    // transforms change, so cleared at every sync.
    const Transform* _cachedTransform = nullptr;
    Pose _cachedPose;
    const Transform* _cachedParent = nullptr;
    Pose _cachedParentPose;

    float _step = 0.02f;
    bool _synced = false;

    // Per-step scratch, kept to reuse its memory.
    std::vector<std::uint32_t> _bodyShapes;
    std::vector<Candidate> _candidates;
    std::vector<std::uint32_t> _sweepOrder;
    std::vector<std::uint32_t> _bodyTiles;
    std::vector<std::uint32_t> _tileStarts;
    std::vector<SweptRecords> _sweptRecords;
    std::vector<ContactRecord> _orderedContacts;
    std::vector<Touch> _orderedTouches;
    std::vector<std::uint32_t> _found;
    std::vector<std::uint64_t> _hitKeys;
    std::vector<Touch> _touches;
    std::vector<std::uint64_t> _inside;
    std::vector<std::uint64_t> _insideNext;
    std::vector<ContactRecord> _contacts;
    std::vector<TriggerRecord> _triggers;
};

} // namespace engine
