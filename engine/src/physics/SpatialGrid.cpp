/*
 * Maintains the hashed cell buckets that box queries scan. A box is first turned into a range of
 * cells, which decides whether it is kept in one bucket entry, in one entry per covered cell, or
 * in the huge list. `Move` compares that range with the stored one and either rewrites the box in
 * place or takes it out and inserts it again. `_ranges`, `_where` and the buckets describe the
 * same placement, so they have to change together.
 */
#include "physics/SpatialGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// A box wider than this many cells on an axis is treated as huge.
constexpr float MAX_SPAN_CELLS = 256.0f;
// Must be a power of two, because `_mask` is the bucket count minus one; growth by doubling keeps
// it so.
constexpr std::size_t MIN_BUCKETS = 1024;

} // namespace

SpatialGrid::SpatialGrid(float cellSize, float looseSize)
    : _cellSize(cellSize), _invCellSize(1.0f / cellSize), _looseSize(looseSize), _moving(looseSize)
{
    assert(cellSize > 0 && looseSize >= 0);
    Rehash(MIN_BUCKETS);
}

// Gives every cell the box touches, both ends included: with cells 2 wide, x from 3 to 5 covers
// cells 1 and 2.
SpatialGrid::Range SpatialGrid::CellsOf(const Aabb& box) const
{
    Range r;
    r.placed = true;
    const float w = box.maxX - box.minX;
    const float h = box.maxY - box.minY;
    // Written so that NaN fails every test and lands in the huge list.
    if (!(w <= MAX_SPAN_CELLS * _cellSize && h <= MAX_SPAN_CELLS * _cellSize && w >= 0 && h >= 0) ||
        !(std::fabs(box.minX) < 1e9f && std::fabs(box.minY) < 1e9f)) {
        // The cell bounds keep their defaults, so any two huge ranges compare equal and `single()`
        // is false.
        r.huge = true;
        return r;
    }
    r.x0 = FastFloor(box.minX * _invCellSize);
    r.y0 = FastFloor(box.minY * _invCellSize);
    r.x1 = FastFloor(box.maxX * _invCellSize);
    r.y1 = FastFloor(box.maxY * _invCellSize);
    return r;
}

// Files a small box by its centre alone, even where it crosses a cell border. With cells 1 wide, x
// from 0.9 to 1.3 has its centre at 1.1 and goes into cell 1 only.
SpatialGrid::Range SpatialGrid::RangeOf(const Aabb& box) const
{
    if (box.maxX - box.minX <= _looseSize && box.maxY - box.minY <= _looseSize) {
        const float cx = (box.minX + box.maxX) * 0.5f;
        const float cy = (box.minY + box.maxY) * 0.5f;
        if (std::fabs(cx) < 1e9f && std::fabs(cy) < 1e9f) {
            Range r;
            r.placed = true;
            r.x0 = r.x1 = FastFloor(cx * _invCellSize);
            r.y0 = r.y1 = FastFloor(cy * _invCellSize);
            return r;
        }
    }
    return CellsOf(box);
}

void SpatialGrid::Move(std::uint32_t id, const Aabb& box)
{
    if (id >= _ranges.size()) {
        _ranges.resize(id + 1);
        _where.resize(id + 1);
        _visited.resize(id + 1, 0u);
    }
    // An id is kept either among the moving boxes or in the grid, never both, or a query would
    // visit it twice.
    if (_moving.Holds(id)) {
        _moving.Remove(id);
    }
    const Range next = RangeOf(box);
    Range& current = _ranges[id];
    // A new id never matches here, since its default range is not placed.
    if (current == next) {
        if (next.huge) {
            _hugeBoxes[static_cast<std::size_t>(std::find(_huge.begin(), _huge.end(), id) - _huge.begin())] = box;
        } else if (next.single()) {
            _buckets[_where[id].bucket][_where[id].index].box = box;
        } else {
            for (int y = next.y0; y <= next.y1; ++y) {
                for (int x = next.x0; x <= next.x1; ++x) {
                    for (Entry& e : _buckets[Bucket(x, y)]) {
                        if (e.id == id) {
                            e.box = box;
                        }
                    }
                }
            }
        }
        return;
    }
    if (current.single() && next.single()) {
        MoveSingle(id, next, box);
        current = next;
        return;
    }
    if (current.placed) {
        Erase(id, current);
    }
    current = next;
    Insert(id, current, box);
    // Keeps the average at one entry per bucket or less: the 1025th entry doubles 1024 buckets to
    // 2048.
    if (_entries > _buckets.size()) {
        Rehash(_buckets.size() * 2);
    }
}

void SpatialGrid::MoveSingle(std::uint32_t id, const Range& to, const Aabb& box)
{
    const Spot from = _where[id];
    TakeAt(_buckets[from.bucket], from.index);
    const auto b = static_cast<std::uint32_t>(Bucket(to.x0, to.y0));
    // Looked up after the removal because both cells may hash to the same bucket, and the new
    // index must come from its reduced size.
    std::vector<Entry>& bucket = _buckets[b];
    _where[id] = {b, static_cast<std::uint32_t>(bucket.size())};
    bucket.push_back({box, id, false});
    ++_entries;
}

void SpatialGrid::JoinMoving(std::uint32_t id, const Aabb& box)
{
    if (id < _ranges.size() && _ranges[id].placed) {
        Erase(id, _ranges[id]);
        // Without this reset, a later `Move` or `Remove` would try to erase entries that are
        // already gone.
        _ranges[id] = Range{};
    }
    _moving.Add(id, box);
}

void SpatialGrid::Remove(std::uint32_t id)
{
    if (_moving.Holds(id)) {
        _moving.Remove(id);
        return;
    }
    if (id >= _ranges.size() || !_ranges[id].placed) {
        return;
    }
    Erase(id, _ranges[id]);
    _ranges[id] = Range{};
}

void SpatialGrid::Insert(std::uint32_t id, const Range& r, const Aabb& box)
{
    if (r.huge) {
        _huge.push_back(id);
        _hugeBoxes.push_back(box);
        return;
    }
    const bool spanning = !r.single();
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const auto b = static_cast<std::uint32_t>(Bucket(x, y));
            std::vector<Entry>& bucket = _buckets[b];
            // For a spanning box each cell overwrites this, so `_where` is only meaningful for ids
            // with a single entry.
            _where[id] = {b, static_cast<std::uint32_t>(bucket.size())};
            bucket.push_back({box, id, spanning});
            ++_entries;
        }
    }
}

// Fills the gap with the last entry, so bucket order is not kept: taking index 1 of 4 moves entry
// 3 to index 1. Spanning entries need no `_where` update, as they are found by search.
void SpatialGrid::TakeAt(std::vector<Entry>& bucket, std::size_t index)
{
    const Entry last = bucket.back();
    bucket[index] = last;
    if (!last.spanning) {
        _where[last.id].index = static_cast<std::uint32_t>(index);
    }
    bucket.pop_back();
    --_entries;
}

void SpatialGrid::Erase(std::uint32_t id, const Range& r)
{
    if (r.huge) {
        auto it = std::find(_huge.begin(), _huge.end(), id);
        assert(it != _huge.end());
        if (it != _huge.end()) {
            const auto i = static_cast<std::size_t>(it - _huge.begin());
            _huge[i] = _huge.back();
            // `_huge` and `_hugeBoxes` are matched by index, so both get the same swap.
            _hugeBoxes[i] = _hugeBoxes.back();
            _huge.pop_back();
            _hugeBoxes.pop_back();
        }
        return;
    }
    if (r.single()) {
        std::vector<Entry>& bucket = _buckets[_where[id].bucket];
        const std::uint32_t index = _where[id].index;
        assert(index < bucket.size() && bucket[index].id == id);
        TakeAt(bucket, index);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            std::vector<Entry>& bucket = _buckets[Bucket(x, y)];
            // Two cells of the range may share a bucket: take one entry per cell.
            auto it = std::find_if(bucket.begin(), bucket.end(), [id](const Entry& e) { return e.id == id; });
            assert(it != bucket.end());
            if (it != bucket.end()) {
                TakeAt(bucket, static_cast<std::size_t>(it - bucket.begin()));
            }
        }
    }
}

// The id must be placed and not huge. Any copy of a spanning box will do, since all its cells hold
// the same box, so the first cell is searched.
Aabb SpatialGrid::StoredBox(std::uint32_t id) const
{
    const Range& r = _ranges[id];
    const std::vector<Entry>& bucket = _buckets[Bucket(r.x0, r.y0)];
    if (r.single()) {
        return _buckets[_where[id].bucket][_where[id].index].box;
    }
    return std::find_if(bucket.begin(), bucket.end(), [id](const Entry& e) { return e.id == id; })->box;
}

void SpatialGrid::Rehash(std::size_t bucketCount)
{
    // The buckets hold the only copy of these boxes, so they are saved before the table is
    // emptied, while `_mask` and `_where` still fit the old one.
    std::vector<Aabb> boxes(_ranges.size());
    for (std::uint32_t id = 0; id < _ranges.size(); ++id) {
        if (_ranges[id].placed && !_ranges[id].huge) {
            boxes[id] = StoredBox(id);
        }
    }
    _buckets.assign(bucketCount, {});
    _mask = bucketCount - 1;
    // `Insert` counts every entry again and rewrites `_where` for the new buckets.
    _entries = 0;
    for (std::uint32_t id = 0; id < _ranges.size(); ++id) {
        if (_ranges[id].placed && !_ranges[id].huge) {
            Insert(id, _ranges[id], boxes[id]);
        }
    }
}

} // namespace engine
