/*
 * Fits the game's area into the drawable, limiting its width to a maximum aspect, and maps
 * drawable points into it with y flipped to grow upwards.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Sizes are at least 1, so later arithmetic never meets an empty area.
Letterbox::Letterbox(int drawableWidth, int drawableHeight)
    : _width(std::max(1, drawableWidth)), _height(std::max(1, drawableHeight))
{
    const auto widest = static_cast<int>(std::lround(static_cast<double>(_height) * MAX_ASPECT));
    if (_width > widest) {
        // Computed before the width is cut: 1201 pixels limited to 1000 leave 100 on the left and
        // 101 on the right.
        _x = (_width - std::max(1, widest)) / 2;
        _width = std::max(1, widest);
    }
}

std::optional<engine::Vector2> Letterbox::ToGame(engine::Vector2 drawable) const
{
    const float gx = drawable.x - static_cast<float>(_x);
    const float gy = drawable.y - static_cast<float>(_y);
    // Points exactly on an edge still count as inside.
    if (gx < 0 || gy < 0 || gx > static_cast<float>(_width) || gy > static_cast<float>(_height)) {
        return std::nullopt;
    }
    return engine::Vector2{gx, static_cast<float>(_height) - gy};
}

engine::Vector2 Letterbox::ToGameClamped(engine::Vector2 drawable) const
{
    const float gx = std::clamp(drawable.x - static_cast<float>(_x), 0.0f, static_cast<float>(_width));
    const float gy = std::clamp(drawable.y - static_cast<float>(_y), 0.0f, static_cast<float>(_height));
    return {gx, static_cast<float>(_height) - gy};
}

// Skips the aspect limit, so the area takes the full drawable.
Letterbox Letterbox::Whole(int drawableWidth, int drawableHeight)
{
    Letterbox box;
    box._width = std::max(1, drawableWidth);
    box._height = std::max(1, drawableHeight);
    return box;
}

} // namespace platform
