#pragma once

#include <cmath>
#include <limits>

namespace engine {

/// A 2D vector in double precision, for the exact contact solves.
struct Vec2d {
    double x = 0;
    double y = 0;

    Vec2d operator+(Vec2d o) const { return {x + o.x, y + o.y}; }
    Vec2d operator-(Vec2d o) const { return {x - o.x, y - o.y}; }
    Vec2d operator*(double s) const { return {x * s, y * s}; }
    [[nodiscard]] static double Dot(Vec2d a, Vec2d b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] double SqrLength() const { return x * x + y * y; }
    [[nodiscard]] double Length() const { return std::sqrt(x * x + y * y); }
};

inline Vec2d ToD(float x, float y) { return {x, y}; }

/// Exact times of impact and distances for a point moving in a straight line against a disc or
/// a capsule (a segment widened by a radius). Moving circles reduce to this: subtract the other
/// shape's velocity and add the radii.
class Sweep {
public:
    static constexpr double NEVER = std::numeric_limits<double>::infinity();
    /// Two shapes this close (world units) count as touching: a shape resting exactly at the
    /// contact distance is not hit again unless it moves toward the other.
    static constexpr double SLOP = 1e-5;
    /// Approach speeds below this (world units per second) are not an impact.
    static constexpr double APPROACH_EPS = 1e-6;

    /// Earliest time in [0, duration] at which the point p + w t comes within `radius` of the
    /// origin while moving toward it; NEVER if it does not.
    [[nodiscard]] static double PointCircle(Vec2d p, Vec2d w, double radius, double duration);
    /// Earliest time in [0, duration] at which the point p + w t comes within `radius` of the
    /// segment a-b while moving toward it; NEVER if it does not.
    [[nodiscard]] static double PointCapsule(Vec2d p, Vec2d w, Vec2d a, Vec2d b, double radius, double duration);

    /// The point of segment a-b closest to p.
    [[nodiscard]] static Vec2d ClosestOnSegment(Vec2d p, Vec2d a, Vec2d b);
    /// Squared distance between the segments p0-p1 and a-b.
    [[nodiscard]] static double SegmentSegmentSqr(Vec2d p0, Vec2d p1, Vec2d a, Vec2d b);
};

} // namespace engine
