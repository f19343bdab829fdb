/*
 * Value type for 2D arithmetic: the plain operators return a new vector, while the compound ones
 * change the left operand and return it for chaining.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 2D vector of floats; world units or pixels depending on use.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: (3, 4) gives 25, where Length
    // gives 5.
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
    [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a, negative when clockwise, zero when parallel:
    // (1, 0) with (0, 1) gives 1, swapped gives -1.
    [[nodiscard]] static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

} // namespace engine
