#pragma once

#include "physics/Aabb.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A uniform grid of square cells over the whole plane, hashed into a table of buckets.
///
/// A small box (at most half a cell across each way) is kept in the one cell holding its centre,
/// and queries widen their range by half a cell to find it; a larger box is kept in every cell it
/// covers. `Place` touches the buckets only when that cell range changes, so a shape that stays
/// put, or moves within its cell, costs nothing.
class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize);

    /// Puts `id` at `box`, or moves it there when it is already placed.
    void Place(std::uint32_t id, const Aabb& box);
    void Remove(std::uint32_t id);

    /// Calls `visit(id)` once for every placed id whose box may overlap `box` (a superset).
    template <class F>
    void Query(const Aabb& box, F&& visit);

private:
    struct Range {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
        bool placed = false;
        /// Too large or not finite: kept in `_huge` and visited by every query.
        bool huge = false;
        bool operator==(const Range&) const = default;
    };

    [[nodiscard]] Range RangeOf(const Aabb& box) const;
    [[nodiscard]] std::size_t Bucket(int x, int y) const
    {
        const std::uint32_t h =
            (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
        return static_cast<std::size_t>(h ^ (h >> 15)) & _mask;
    }
    void Insert(std::uint32_t id, const Range& r);
    void Erase(std::uint32_t id, const Range& r);
    void Rehash(std::size_t bucketCount);

    float _cellSize;
    float _invCellSize;
    std::vector<std::vector<std::uint32_t>> _buckets;
    std::size_t _mask = 0;
    std::size_t _entries = 0;
    std::vector<Range> _ranges;
    std::vector<std::uint32_t> _huge;
    std::vector<std::uint32_t> _visited;
    std::uint32_t _visitStamp = 0;
};

template <class F>
void SpatialGrid::Query(const Aabb& box, F&& visit)
{
    if (++_visitStamp == 0) {
        std::fill(_visited.begin(), _visited.end(), 0u);
        _visitStamp = 1;
    }
    const float half = _cellSize * 0.5f;
    const Range r = RangeOf({box.minX - half, box.minY - half, box.maxX + half, box.maxY + half});
    if (!r.huge) {
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                const std::vector<std::uint32_t>& bucket = _buckets[Bucket(x, y)];
                for (std::uint32_t id : bucket) {
                    if (_visited[id] != _visitStamp) {
                        _visited[id] = _visitStamp;
                        visit(id);
                    }
                }
            }
        }
    } else {
        // A query over a huge area visits everything once.
        for (std::uint32_t id = 0; id < _ranges.size(); ++id) {
            if (_ranges[id].placed && !_ranges[id].huge) {
                _visited[id] = _visitStamp;
                visit(id);
            }
        }
    }
    for (std::uint32_t id : _huge) {
        if (_visited[id] != _visitStamp) {
            _visited[id] = _visitStamp;
            visit(id);
        }
    }
}

} // namespace engine
