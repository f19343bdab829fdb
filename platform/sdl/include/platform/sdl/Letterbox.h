#pragma once

#include "engine/Vector2.h"

#include <optional>

namespace platform {

/// Where the portrait game sits in a window's drawable area, shared by the drawing and the
/// input mapping so that what is drawn at a pixel is what a touch there reaches.
///
/// The game is laid out for portrait screens. A drawable area wider than `MAX_ASPECT` (a
/// landscape or very wide window) shows the game in a centred column as high as the area, with
/// bars left and right; any other area is the game's whole.
class Letterbox {
public:
    /// Width over height of the widest portrait screen the layout is made for (9:16).
    static constexpr float MAX_ASPECT = 9.0f / 16.0f;

    Letterbox() = default;
    /// The game's place in a drawable area of `drawableWidth` x `drawableHeight` pixels
    /// (both at least 1).
    Letterbox(int drawableWidth, int drawableHeight);
    /// The whole drawable area, whatever its shape: for pictures that are not the portrait game.
    [[nodiscard]] static Letterbox Whole(int drawableWidth, int drawableHeight);

    /// The game's rectangle in drawable pixels, origin top left as SDL counts.
    [[nodiscard]] int x() const { return _x; }
    [[nodiscard]] int y() const { return _y; }
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }

    /// A drawable pixel (origin top left) as a point of the game (engine pixels, origin bottom
    /// left); none when it lies in a bar.
    [[nodiscard]] std::optional<engine::Vector2> ToGame(engine::Vector2 drawable) const;
    /// The same point kept inside the game's rectangle, for a finger that began inside and
    /// slid into a bar.
    [[nodiscard]] engine::Vector2 ToGameClamped(engine::Vector2 drawable) const;

private:
    int _x = 0;
    int _y = 0;
    int _width = 1;
    int _height = 1;
};

} // namespace platform
