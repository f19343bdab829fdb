#include "physics/PhysicsWorld.h"

#include "engine/Transform.h"
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

// Broadphase: the transforms pushed into the shapes and the grids at a sync, where each shape
// sits, and what a moving body may meet over a step.
namespace engine {

// ---- transforms ------------------------------------------------------------------------------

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

} // namespace

void PhysicsWorld::Pose::WorkOutTurn() const
{
    const float a = rotation * DEG_TO_RAD;
    _cos = std::cos(a);
    _sin = std::sin(a);
    _turnKnown = true;
}

const PhysicsWorld::Pose& PhysicsWorld::ReadPose(const Transform& t)
{
    const Transform* parent = t.parent();
    if (parent == nullptr) {
        _cachedPose.Set(t.localPosition(), t.localRotation(), t.localScale());
    } else {
        // An object's child follows the object; the objects of a field share one parent, kept
        // apart so that the children read between them do not push it out.
        if (parent != _cachedTransform && parent != _cachedParent) {
            const ChainValues v = Chain(*parent);
            _cachedParent = parent;
            _cachedParentPose.Set(v.position, v.rotation, v.scale);
        }
        const Pose& c = parent == _cachedTransform ? _cachedPose : _cachedParentPose;
        // The parent's turn with its cosine and sine, as Vector3::RotatedAboutZ works it out.
        const Vector3 turned = c.Turn(Vector3::Scale(c.scale, t.localPosition()));
        // `c` may be the cached pose itself: every value is worked out before it is overwritten.
        const Vector3 position = c.position + turned;
        const float rotation = c.rotation + t.localRotation();
        const Vector3 scale = Vector3::Scale(c.scale, t.localScale());
        _cachedPose.Set(position, rotation, scale);
    }
    _cachedTransform = &t;
    return _cachedPose;
}

void PhysicsWorld::UpdateSegments(ColliderRec& rec, const Pose& pose)
{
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
}

void PhysicsWorld::SyncSegments(ColliderRec& rec, const Pose& pose, bool teleports)
{
    UpdateSegments(rec, pose);
    for (std::uint32_t s : rec.shapes) {
        Shape& shape = _shapes[s];
        if (teleports) {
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
    _cachedParent = nullptr;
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
                    SyncFollower(rec, body, now);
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
                rec.stamp = now;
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

} // namespace engine
