#pragma once

#include <algorithm>

namespace engine {

/// An axis-aligned box in world units.
struct Aabb {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    [[nodiscard]] bool Overlaps(const Aabb& o) const
    {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    [[nodiscard]] bool Contains(const Aabb& o) const
    {
        return minX <= o.minX && minY <= o.minY && o.maxX <= maxX && o.maxY <= maxY;
    }
    [[nodiscard]] Aabb Union(const Aabb& o) const
    {
        return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
    }
    [[nodiscard]] static Aabb Around(float x, float y, float r) { return {x - r, y - r, x + r, y + r}; }
    [[nodiscard]] static Aabb Spanning(float ax, float ay, float bx, float by, float r)
    {
        return {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
    }
};

} // namespace engine
