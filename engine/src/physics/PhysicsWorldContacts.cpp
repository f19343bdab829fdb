/*
 * Keeps the ignore rules between colliders and layers, turns the touches of a step into trigger
 * entries, and answers circle overlap queries. During a step the sweeps record touches through
 * AddTouch and the dynamic pairs append theirs directly; FinishTriggers then runs once, comparing
 * them with the sorted pair keys carried over from the step before. It reads shape positions as
 * the solve left them, so it must follow both passes.
 */
#include "physics/PhysicsWorld.h"

#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cassert>

// Contacts and queries: the ignored pairs and layers, trigger overlaps from one step to the next, and the
// overlap query.
namespace engine {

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
    // A pair already ignored stops here, so neither collider's list gains a second entry for it.
    if (!_ignored.Insert(key)) {
        return;
    }
    // Each side remembers the other so the pair can be dropped when either goes. Lists keep ids
    // of colliders already gone; prune them as a list doubles, which keeps the cost amortised.
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        self->_ignored.push_back(other->_id);
        if (self->_world == this && self->_slot >= 0) {
            for (std::uint32_t s : _colliders[static_cast<std::size_t>(self->_slot)].shapes) {
                _shapes[s].ignoresPairs = true;
            }
        }
        if (self->_ignored.size() >= self->_ignoredPruneAt) {
            const std::uint32_t id = self->_id;
            std::erase_if(self->_ignored,
                          [this, id](std::uint32_t o) { return !_ignored.Contains(PairSet::Key(id, o)); });
            // With 40 ids left the next prune comes at 80; with 10 left it waits for 32, so short
            // lists are not scanned at each insertion.
            self->_ignoredPruneAt = std::max<std::size_t>(32, self->_ignored.size() * 2);
        }
    }
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore)
{
    assert(a >= 0 && a < Collider2D::LAYERS && b >= 0 && b < Collider2D::LAYERS);
    if (ignore) {
        // Both masks change together, so a test may start from either layer: for layers 1 and 3,
        // bit 3 goes from mask 1 and bit 1 from mask 3.
        _layerMasks[a] &= ~(1u << b);
        _layerMasks[b] &= ~(1u << a);
    } else {
        _layerMasks[a] |= 1u << b;
        _layerMasks[b] |= 1u << a;
    }
}

void PhysicsWorld::LayerChanged(const Collider2D& collider)
{
    // Shapes not built yet read the layer when they are.
    for (std::uint32_t s : _colliders[static_cast<std::size_t>(collider._slot)].shapes) {
        Shape& shape = _shapes[s];
        shape.layer = static_cast<std::uint8_t>(collider.layer());
        if (shape.grid == GridKind::Dynamic) {
            // Bits are only added here. A layer left behind can cost ResolveDynamicPairs a
            // needless search but cannot hide a pair.
            _dynamicLayers |= 1u << shape.layer;
        }
    }
}

// The other colliders keep this id in their own lists until they prune, when the erased key no
// longer matches.
void PhysicsWorld::ForgetIgnores(Collider2D& collider)
{
    for (std::uint32_t other : collider._ignored) {
        _ignored.Erase(PairSet::Key(collider._id, other));
    }
    collider._ignored.clear();
}
// The search starts at the swept body's first touch, so a pair met again after a bounce or through
// another shape is recorded once without scanning other bodies' touches.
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
// Takes `a` as a circle, reading only its first point; a segment has to be passed as `b`.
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
        // A key is kept only while its shapes still overlap at the end of the step. A body resting
        // inside is reported once; one that crosses within a single step is reported but not kept,
        // so its next crossing is reported again.
        if (!std::binary_search(_inside.begin(), _inside.end(), touch.key)) {
            _triggers.push_back({_colliders[a.collider].collider, _colliders[b.collider].collider});
        }
        if (OverlapsNow(a, b)) {
            _insideNext.push_back(touch.key);
        }
    }
    // The binary search of the next step relies on this order.
    std::sort(_insideNext.begin(), _insideNext.end());
    _insideNext.erase(std::unique(_insideNext.begin(), _insideNext.end()), _insideNext.end());
    std::swap(_inside, _insideNext);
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
        // Touching counts: radius 1 against a circle of radius 0.5 gives a reach of 1.5, and a
        // distance of exactly 1.5 is a hit.
        const double reach = static_cast<double>(radius) + shape.radius;
        if ((p - closest).SqrLength() <= reach * reach) {
            hits.emplace_back(shape.colliderId, _colliders[shape.collider].collider);
        }
    }
    // Sorting by id brings the hits of a collider with several shapes together for the removal of
    // duplicates, and makes the result independent of the grids' visiting order.
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    hits.erase(std::unique(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
               hits.end());
    for (const auto& h : hits) {
        out.push_back(h.second);
    }
}

} // namespace engine
