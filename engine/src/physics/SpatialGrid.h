#pragma once

#include "physics/Aabb.h"
#include "physics/MovingCells.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

/// A uniform grid of square cells over the whole plane, hashed into a table of buckets; each
/// bucket holds its ids with their boxes, so a query scans contiguous memory.
///
/// A box at most `looseSize` across each way is kept in the one cell holding its centre, and
/// queries widen their range by half of `looseSize` to find it; a larger box is kept in every
/// cell it covers. `Place` rewrites a box in place while its cell range stays the same and moves
/// it between buckets only when the range changes; what does not move costs nothing. Small boxes
/// that move at every step go to `PlaceMoving` instead, which keeps them in `MovingCells`.
class SpatialGrid {
public:
    /// How much larger than `looseSize` a moving box may be: when frames come faster than steps,
    /// a step that follows a frame without one sweeps its boxes over two frames' motion.
    static constexpr float MOVING_LOOSE = 3.0f;

    SpatialGrid(float cellSize, float looseSize);

    /// Puts `id` at `box`, or moves it there when it is already placed.
    void Place(std::uint32_t id, const Aabb& box)
    {
        // The common moves, kept inline: a small box whose centre stays in its one cell is
        // rewritten where it is, and one whose centre crosses into another cell goes straight
        // there.
        if (id < _ranges.size() && _ranges[id].single() && box.maxX - box.minX <= _looseSize &&
            box.maxY - box.minY <= _looseSize) {
            const float cx = (box.minX + box.maxX) * 0.5f;
            const float cy = (box.minY + box.maxY) * 0.5f;
            if (std::fabs(cx) < 1e9f && std::fabs(cy) < 1e9f) {
                Range& current = _ranges[id];
                const int x = FastFloor(cx * _invCellSize);
                const int y = FastFloor(cy * _invCellSize);
                if (x == current.x0 && y == current.y0) {
                    const Spot spot = _where[id];
                    _buckets[spot.bucket][spot.index].box = box;
                } else {
                    current.x0 = current.x1 = x;
                    current.y0 = current.y1 = y;
                    MoveSingle(id, current, box);
                }
                return;
            }
        }
        Move(id, box);
    }
    /// Puts `id` at `box`, or moves it there, among the small boxes that move at every step; an
    /// id placed so stays there, where it was last put, until it is placed otherwise, removed or
    /// left resting (then it goes back among the others). A box more than `MOVING_LOOSE` times
    /// `looseSize` across or without a finite centre is placed as by `Place`.
    void PlaceMoving(std::uint32_t id, const Aabb& box)
    {
        const float largest = MOVING_LOOSE * _looseSize;
        if (box.maxX - box.minX <= largest && box.maxY - box.minY <= largest && std::fabs(box.minX + box.maxX) < 2e9f &&
            std::fabs(box.minY + box.maxY) < 2e9f) {
            if (_moving.Holds(id)) {
                _moving.Rewrite(id, box);
            } else {
                JoinMoving(id, box);
            }
            return;
        }
        Place(id, box);
    }
    void Remove(std::uint32_t id);

    /// Calls `visit(id)` once for every placed id whose box overlaps `box`.
    template <class F>
    void Query(const Aabb& box, F&& visit);

private:
    struct Entry {
        Aabb box;
        std::uint32_t id;
        // Kept in several cells, so a query may meet it more than once.
        bool spanning;
    };

    struct Range {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
        bool placed = false;
        /// Too large or not finite: kept in `_huge` and met by every query.
        bool huge = false;
        bool operator==(const Range&) const = default;
        [[nodiscard]] bool single() const { return !huge && x0 == x1 && y0 == y1; }
    };

    // Where an id kept in a single cell sits: its bucket and its index in it.
    struct Spot {
        std::uint32_t bucket = 0;
        std::uint32_t index = 0;
    };

    // `Place` for a box that leaves its cell, grows, shrinks, or is new.
    void Move(std::uint32_t id, const Aabb& box);
    // `PlaceMoving` for an id that is not among the moving boxes yet.
    void JoinMoving(std::uint32_t id, const Aabb& box);
    [[nodiscard]] Range RangeOf(const Aabb& box) const;
    [[nodiscard]] Range CellsOf(const Aabb& box) const;
    [[nodiscard]] std::size_t Bucket(int x, int y) const
    {
        const std::uint32_t h =
            (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
        return static_cast<std::size_t>(h ^ (h >> 15)) & _mask;
    }
    void Insert(std::uint32_t id, const Range& r, const Aabb& box);
    // The box a placed, not huge id was stored with.
    [[nodiscard]] Aabb StoredBox(std::uint32_t id) const;
    void Erase(std::uint32_t id, const Range& r);
    // Swap-removes the entry at `index` of `bucket`, keeping `_where` right for the one moved.
    void TakeAt(std::vector<Entry>& bucket, std::size_t index);
    // Takes a single-cell id out of its bucket and puts it in the one cell of `to`.
    void MoveSingle(std::uint32_t id, const Range& to, const Aabb& box);
    void Rehash(std::size_t bucketCount);

    float _cellSize;
    float _invCellSize;
    float _looseSize;
    std::vector<std::vector<Entry>> _buckets;
    std::size_t _mask = 0;
    std::size_t _entries = 0;
    std::vector<Range> _ranges;
    // For ids kept in a single cell: where they sit.
    std::vector<Spot> _where;
    std::vector<std::uint32_t> _huge;
    std::vector<Aabb> _hugeBoxes;
    std::vector<std::uint32_t> _visited;
    std::uint32_t _visitStamp = 0;
    std::vector<std::size_t> _queryBuckets;
    // The entries a query's scan met, in scan order; the grid does not change during a query.
    std::vector<const Entry*> _met;
    MovingCells _moving;
    std::vector<const MovingCells::Entry*> _movingMet;
};

template <class F>
void SpatialGrid::Query(const Aabb& box, F&& visit)
{
    // Boxes that moved are binned again, and those that stopped handed back to the buckets.
    _moving.Refresh([this](std::uint32_t id, const Aabb& resting) { Move(id, resting); });
    if (++_visitStamp == 0) {
        std::fill(_visited.begin(), _visited.end(), 0u);
        _visitStamp = 1;
    }
    const float half = _looseSize * 0.5f;
    const Range r = CellsOf({box.minX - half, box.minY - half, box.maxX + half, box.maxY + half});
    auto seen = [this](std::uint32_t id) {
        if (_visited[id] == _visitStamp) {
            return true;
        }
        _visited[id] = _visitStamp;
        return false;
    };
    if (!r.huge) {
        // Most entries of a scanned bucket miss the box, in no order a branch predictor could
        // learn: the scan notes the entries that meet it without a branch, then visits those.
        std::size_t met = 0;
        _queryBuckets.clear();
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                const std::size_t b = Bucket(x, y);
                // Two cells of one query may share a bucket; scan it once.
                bool again = false;
                for (std::size_t q : _queryBuckets) {
                    again = again || q == b;
                }
                if (again) {
                    continue;
                }
                _queryBuckets.push_back(b);
                const std::vector<Entry>& bucket = _buckets[b];
                if (_met.size() < met + bucket.size()) {
                    _met.resize(2 * (met + bucket.size()));
                }
                for (const Entry& e : bucket) {
                    _met[met] = &e;
                    met += e.box.Overlaps(box) ? 1 : 0;
                }
            }
        }
        for (std::size_t i = 0; i < met; ++i) {
            const Entry& e = *_met[i];
            if (!(e.spanning && seen(e.id))) {
                visit(e.id);
            }
        }
    } else {
        // A query over a huge area checks everything once.
        for (const std::vector<Entry>& bucket : _buckets) {
            for (const Entry& e : bucket) {
                if (e.box.Overlaps(box) && !(e.spanning && seen(e.id))) {
                    visit(e.id);
                }
            }
        }
    }
    const std::size_t moving = _moving.Gather(box, _movingMet, 0);
    for (std::size_t i = 0; i < moving; ++i) {
        visit(_movingMet[i]->id);
    }
    for (std::size_t i = 0; i < _huge.size(); ++i) {
        if (_hugeBoxes[i].Overlaps(box) || !(_hugeBoxes[i].minX <= _hugeBoxes[i].maxX)) {
            visit(_huge[i]);
        }
    }
}

} // namespace engine
