#pragma once

#include <algorithm>

namespace engine {

/// floor for values well inside the range of int, without the library call (grid cells).
[[nodiscard]] inline int FastFloor(float x)
{
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}

/// An axis-aligned box in world units.
struct Aabb {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    /// Without a branch: grid scans test many boxes in an order no branch predictor could learn.
    [[nodiscard]] bool Overlaps(const Aabb& o) const
    {
        return (minX <= o.maxX) & (o.minX <= maxX) & (minY <= o.maxY) & (o.minY <= maxY);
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
