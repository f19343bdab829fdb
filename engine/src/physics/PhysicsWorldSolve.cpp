#include "physics/PhysicsWorld.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

// Sweep and solve: the step, each dynamic body swept to its impacts, then the dynamic pairs.
namespace engine {
namespace {

Vector2 ToF(Vec2d v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// A candidate seen from a body moving at `v`, at time `t` of the step: the body's velocity
// relative to it and its ends.
struct Relative {
    Vec2d w;
    Vec2d a;
    Vec2d b;
};
template <class Candidate>
Relative RelativeAt(const Candidate& cand, Vec2d v, double t)
{
    return {v - cand.velocity, cand.a0 + cand.va * t, cand.b0 + cand.vb * t};
}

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

} // namespace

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

    // A body's sweep reads only the shapes that follow transforms and writes only its own state,
    // so bodies are swept in an order that keeps the grid's neighbourhood in cache from one body
    // to the next, and their records are put back in registration order afterwards.
    OrderForSweep();
    _sweptRecords.resize(_dynamicOrder.size());
    for (std::uint32_t i : _sweepOrder) {
        const std::uint32_t slot = _dynamicOrder[i];
        Body& b = _bodies[slot];
        b.vx += b.fx * step * b.invMass;
        b.vy += b.fy * step * b.invMass;
        b.fx = 0;
        b.fy = 0;
        SweptRecords& records = _sweptRecords[i];
        records.contacts = static_cast<std::uint32_t>(_contacts.size());
        records.touches = static_cast<std::uint32_t>(_touches.size());
        SolveBody(slot);
        records.contactsEnd = static_cast<std::uint32_t>(_contacts.size());
        records.touchesEnd = static_cast<std::uint32_t>(_touches.size());
    }
    RestoreRecordOrder();
    ResolveDynamicPairs();
    FinishTriggers();
    WriteBack();
    EndStep();
}
// SolveBody's parts, defined before it so that they are inlined into its loop.
inline bool PhysicsWorld::CollectBodyCircles(const Body& body)
{
    _bodyShapes.clear();
    bool ownTrigger = false;
    for (std::uint32_t c : body.colliders) {
        for (std::uint32_t s : _colliders[c].shapes) {
            if (_shapes[s].kind == ShapeKind::Circle) {
                _bodyShapes.push_back(s);
                ownTrigger = ownTrigger || _shapes[s].trigger || _shapes[s].crosses;
            }
        }
    }
    return ownTrigger;
}

inline Aabb PhysicsWorld::PathBox(Vec2d pos, Vec2d v, double remaining) const
{
    Aabb query{};
    for (std::size_t k = 0; k < _bodyShapes.size(); ++k) {
        const Shape& s = _shapes[_bodyShapes[k]];
        const float cx = static_cast<float>(pos.x) + s.offX;
        const float cy = static_cast<float>(pos.y) + s.offY;
        const Aabb box = Aabb::Spanning(cx, cy, cx + static_cast<float>(v.x * remaining),
                                        cy + static_cast<float>(v.y * remaining), s.radius + 1e-3f);
        query = k == 0 ? box : query.Union(box);
    }
    return query;
}

inline PhysicsWorld::Impact PhysicsWorld::FirstImpact(Vec2d pos, Vec2d v, double t, double remaining) const
{
    Impact first{remaining, NONE, nullptr};
    for (const Candidate& cand : _candidates) {
        const Shape& other = _shapes[cand.shape];
        if (other.trigger) {
            continue;
        }
        const auto [w, a, b] = RelativeAt(cand, v, t);
        for (std::uint32_t k : _bodyShapes) {
            const Shape& own = _shapes[k];
            if (own.trigger || (own.crosses && other.passable)) {
                continue;
            }
            const Vec2d centre{pos.x + own.offX, pos.y + own.offY};
            const double toi = other.kind == ShapeKind::Circle
                                   ? Sweep::PointCircle(centre - a, w, own.radius + other.radius, first.time)
                                   : Sweep::PointCapsule(centre, w, a, b, own.radius, first.time);
            if (toi < first.time && !Ignores(own, other)) {
                first = {toi, k, &cand};
            }
        }
    }
    return first;
}

inline void PhysicsWorld::TouchTriggersAlong(Vec2d pos, Vec2d v, double t, double travelled, bool ownTrigger,
                                             std::size_t firstTouch)
{
    for (const Candidate& cand : _candidates) {
        const Shape& other = _shapes[cand.shape];
        if (!other.trigger && !ownTrigger) {
            continue;
        }
        const auto [w, a, b] = RelativeAt(cand, v, t);
        for (std::uint32_t k : _bodyShapes) {
            const Shape& own = _shapes[k];
            if (!MeetAsTriggers(own, other)) {
                continue;
            }
            const Vec2d from{pos.x + own.offX, pos.y + own.offY};
            const Vec2d to = from + w * travelled;
            double distSqr;
            double reach;
            if (other.kind == ShapeKind::Circle) {
                reach = own.radius + other.radius;
                // Farther than the reach on either axis from the path's box: no touch, and no
                // closest point to compute (the margin covers its rounding).
                const double slack = reach + Sweep::SLOP + 1e-6;
                if (a.x - std::max(from.x, to.x) > slack || std::min(from.x, to.x) - a.x > slack ||
                    a.y - std::max(from.y, to.y) > slack || std::min(from.y, to.y) - a.y > slack) {
                    continue;
                }
                distSqr = (Sweep::ClosestOnSegment(a, from, to) - a).SqrLength();
            } else {
                distSqr = Sweep::SegmentSegmentSqr(from, to, a, b);
                reach = own.radius;
            }
            // Touching counts, as at the end of the step.
            reach += Sweep::SLOP;
            if (distSqr <= reach * reach && !Ignores(own, other)) {
                AddTouch(k, cand.shape, firstTouch);
            }
        }
    }
}

inline void PhysicsWorld::RespondToImpact(Vec2d pos, Vec2d& v, double t, const Impact& impact)
{
    // Contact geometry at the time of impact.
    const Candidate& cand = *impact.candidate;
    const Shape& own = _shapes[impact.own];
    const Shape& other = _shapes[cand.shape];
    const Vec2d centre{pos.x + own.offX, pos.y + own.offY};
    const auto [w, a, b] = RelativeAt(cand, v, t);
    const Vec2d closest = other.kind == ShapeKind::Circle ? a : Sweep::ClosestOnSegment(centre, a, b);
    Vec2d n = centre - closest;
    const double len = n.Length();
    if (len > 0) {
        n = n * (1.0 / len);
    } else {
        const double wl = w.Length();
        n = wl > 0 ? w * (-1.0 / wl) : Vec2d{0, 1};
    }
    const Vec2d before = v;
    const double bounce = std::max(own.bounce, other.bounce);
    const double friction = std::sqrt(static_cast<double>(own.friction) * other.friction);
    if (!Respond(v, n, cand.velocity, bounce, friction)) {
        return;
    }
    // One contact per pair and step, however often the pair meets within it.
    const std::uint64_t key = PairSet::Key(own.colliderId, other.colliderId);
    if (std::find(_hitKeys.begin(), _hitKeys.end(), key) == _hitKeys.end()) {
        _hitKeys.push_back(key);
        const Vec2d point = other.kind == ShapeKind::Circle ? closest + n * other.radius : closest;
        _contacts.push_back({_colliders[own.collider].collider, _colliders[other.collider].collider,
                             ToF(before - cand.velocity), ToF(point), ToF(n)});
    }
}

void PhysicsWorld::SolveBody(std::uint32_t bodySlot)
{
    Body& body = _bodies[bodySlot];
    const double h = _step;
    const bool ownTrigger = CollectBodyCircles(body);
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
        const Aabb query = PathBox(pos, v, remaining);
        // After a bounce the rest of the path often lies within what was gathered already.
        if (!gathered || !covered.Contains(query)) {
            GatherCandidates(query);
            covered = query;
            gathered = true;
        }
        const Impact impact = FirstImpact(pos, v, t, remaining);
        TouchTriggersAlong(pos, v, t, impact.time, ownTrigger, firstTouch);
        pos = pos + v * impact.time;
        t += impact.time;
        if (impact.candidate == nullptr) {
            break;
        }
        RespondToImpact(pos, v, t, impact);
    }

    body.px = pos.x;
    body.py = pos.y;
    body.vx = static_cast<float>(v.x);
    body.vy = static_cast<float>(v.y);
    for (std::uint32_t s : _bodyShapes) {
        RefreshDynamicShape(_shapes[s], body);
    }
}

void PhysicsWorld::OrderForSweep()
{
    const auto count = static_cast<std::uint32_t>(_dynamicOrder.size());
    _sweepOrder.resize(count);
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Body& b = _bodies[_dynamicOrder[i]];
        minX = i == 0 ? b.px : std::min(minX, b.px);
        minY = i == 0 ? b.py : std::min(minY, b.py);
        maxX = i == 0 ? b.px : std::max(maxX, b.px);
        maxY = i == 0 ? b.py : std::max(maxY, b.py);
    }
    const double span = std::max(maxX - minX, maxY - minY);
    if (count < SWEEP_ORDER_MIN || !std::isfinite(span)) {
        for (std::uint32_t i = 0; i < count; ++i) {
            _sweepOrder[i] = i;
        }
        return;
    }
    // Tiles of the world grid's cell size, fewer and larger when the bodies are spread far; a
    // counting sort by tile, stable, so that the bodies of a tile keep registration order.
    const double tile = std::max<double>(WORLD_CELL, span / (SWEEP_TILES - 1));
    const double invTile = 1.0 / tile;
    _tileStarts.assign(static_cast<std::size_t>(SWEEP_TILES) * SWEEP_TILES + 1, 0u);
    _bodyTiles.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Body& b = _bodies[_dynamicOrder[i]];
        const auto tx = static_cast<std::uint32_t>((b.px - minX) * invTile);
        const auto ty = static_cast<std::uint32_t>((b.py - minY) * invTile);
        _bodyTiles[i] = ty * SWEEP_TILES + tx;
        ++_tileStarts[_bodyTiles[i] + 1];
    }
    for (std::size_t t = 1; t < _tileStarts.size(); ++t) {
        _tileStarts[t] += _tileStarts[t - 1];
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        _sweepOrder[_tileStarts[_bodyTiles[i]]++] = i;
    }
}

void PhysicsWorld::RestoreRecordOrder()
{
    _orderedContacts.clear();
    _orderedTouches.clear();
    for (const SweptRecords& r : _sweptRecords) {
        _orderedContacts.insert(_orderedContacts.end(), _contacts.begin() + r.contacts,
                                _contacts.begin() + r.contactsEnd);
        _orderedTouches.insert(_orderedTouches.end(), _touches.begin() + r.touches, _touches.begin() + r.touchesEnd);
    }
    std::swap(_contacts, _orderedContacts);
    std::swap(_touches, _orderedTouches);
    // The dynamic grid is given the bodies in registration order, as it was when each body was
    // placed right after its sweep.
    for (std::uint32_t slot : _dynamicOrder) {
        for (std::uint32_t c : _bodies[slot].colliders) {
            for (std::uint32_t s : _colliders[c].shapes) {
                if (_shapes[s].kind == ShapeKind::Circle) {
                    PlaceShape(s);
                }
            }
        }
    }
}

void PhysicsWorld::ResolveDynamicPairs()
{
    // When no layer of the moving shapes meets any of them (balls that never touch each other),
    // there is no pair to look for anywhere.
    bool anyPair = false;
    for (int layer = 0; layer < Collider2D::LAYERS; ++layer) {
        anyPair = anyPair || (((_dynamicLayers >> layer) & 1u) != 0 && (_layerMasks[layer] & _dynamicLayers) != 0);
    }
    if (!anyPair) {
        return;
    }
    for (std::uint32_t slot : _dynamicOrder) {
        for (std::uint32_t c : _bodies[slot].colliders) {
            for (std::uint32_t k : _colliders[c].shapes) {
                if (_shapes[k].grid != GridKind::Dynamic) {
                    continue;
                }
                const Shape& own = _shapes[k];
                // A group that ignores every layer of the moving shapes (balls that never touch
                // each other) has no pairs to look for.
                if ((_layerMasks[own.layer] & _dynamicLayers) == 0) {
                    continue;
                }
                _found.clear();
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
                    if (distSqr > reach * reach || Ignores(a, b)) {
                        continue;
                    }
                    if (MeetAsTriggers(a, b)) {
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

} // namespace engine
