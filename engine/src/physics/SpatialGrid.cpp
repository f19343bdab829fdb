#include "physics/SpatialGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// A box wider than this many cells on an axis is treated as huge.
constexpr float MAX_SPAN_CELLS = 256.0f;
constexpr std::size_t MIN_BUCKETS = 1024;

} // namespace

SpatialGrid::SpatialGrid(float cellSize) : _cellSize(cellSize), _invCellSize(1.0f / cellSize)
{
    assert(cellSize > 0);
    Rehash(MIN_BUCKETS);
}

SpatialGrid::Range SpatialGrid::RangeOf(const Aabb& box) const
{
    Range r;
    r.placed = true;
    const float w = box.maxX - box.minX;
    const float h = box.maxY - box.minY;
    // Written so that NaN fails every test and lands in the huge list.
    if (!(w <= MAX_SPAN_CELLS * _cellSize && h <= MAX_SPAN_CELLS * _cellSize && w >= 0 && h >= 0) ||
        !(std::fabs(box.minX) < 1e9f && std::fabs(box.minY) < 1e9f)) {
        r.huge = true;
        return r;
    }
    if (w <= _cellSize * 0.5f && h <= _cellSize * 0.5f) {
        const int cx = static_cast<int>(std::floor((box.minX + box.maxX) * 0.5f * _invCellSize));
        const int cy = static_cast<int>(std::floor((box.minY + box.maxY) * 0.5f * _invCellSize));
        r.x0 = r.x1 = cx;
        r.y0 = r.y1 = cy;
        return r;
    }
    r.x0 = static_cast<int>(std::floor(box.minX * _invCellSize));
    r.y0 = static_cast<int>(std::floor(box.minY * _invCellSize));
    r.x1 = static_cast<int>(std::floor(box.maxX * _invCellSize));
    r.y1 = static_cast<int>(std::floor(box.maxY * _invCellSize));
    return r;
}

void SpatialGrid::Place(std::uint32_t id, const Aabb& box)
{
    if (id >= _ranges.size()) {
        _ranges.resize(id + 1);
        _visited.resize(id + 1, 0u);
    }
    const Range next = RangeOf(box);
    Range& current = _ranges[id];
    if (current == next) {
        return;
    }
    if (current.placed) {
        Erase(id, current);
    }
    current = next;
    Insert(id, current);
    if (_entries > _buckets.size()) {
        Rehash(_buckets.size() * 2);
    }
}

void SpatialGrid::Remove(std::uint32_t id)
{
    if (id >= _ranges.size() || !_ranges[id].placed) {
        return;
    }
    Erase(id, _ranges[id]);
    _ranges[id] = Range{};
}

void SpatialGrid::Insert(std::uint32_t id, const Range& r)
{
    if (r.huge) {
        _huge.push_back(id);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            _buckets[Bucket(x, y)].push_back(id);
            ++_entries;
        }
    }
}

void SpatialGrid::Erase(std::uint32_t id, const Range& r)
{
    auto take = [id](std::vector<std::uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        assert(it != list.end());
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
            return true;
        }
        return false;
    };
    if (r.huge) {
        take(_huge);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            if (take(_buckets[Bucket(x, y)])) {
                --_entries;
            }
        }
    }
}

void SpatialGrid::Rehash(std::size_t bucketCount)
{
    _buckets.assign(bucketCount, {});
    _mask = bucketCount - 1;
    _entries = 0;
    for (std::uint32_t id = 0; id < _ranges.size(); ++id) {
        if (_ranges[id].placed && !_ranges[id].huge) {
            Insert(id, _ranges[id]);
        }
    }
}

} // namespace engine
