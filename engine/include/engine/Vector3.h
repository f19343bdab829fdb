#pragma once

#include "engine/Vector2.h"

#include <cmath>

namespace engine {

/// Degrees to radians, the one factor every rotation of the engine uses.
inline constexpr float DEG_TO_RAD = 0.017453292f;

/// A 3D vector of floats. The field lies in the plane z = 0; z carries the camera's distance.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] constexpr Vector2 xy() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    /// Moves `current` toward `target` by at most `maxDelta`, landing exactly on it.
    [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// This vector turned `degrees` counter-clockwise about the z axis (z kept).
    [[nodiscard]] Vector3 RotatedAboutZ(float degrees) const;
    /// This vector turned about the z axis by the angle whose cosine and sine are given.
    [[nodiscard]] constexpr Vector3 RotatedBy(float cos, float sin) const
    {
        return {x * cos - y * sin, x * sin + y * cos, z};
    }
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

} // namespace engine
