#include "physics/Sweep.h"

#include <algorithm>

namespace engine {
namespace {

double Cross(Vec2d a, Vec2d b) { return a.x * b.y - a.y * b.x; }

} // namespace

double Sweep::PointCircle(Vec2d p, Vec2d w, double radius, double duration)
{
    const double c = p.SqrLength() - radius * radius;
    const double b = Vec2d::Dot(p, w);
    if (c <= 2.0 * radius * SLOP) {
        // Touching or overlapping: an impact now if moving inward, else free to leave.
        return b < -APPROACH_EPS * p.Length() ? 0.0 : NEVER;
    }
    if (b >= 0) {
        return NEVER;
    }
    const double a = w.SqrLength();
    const double disc = b * b - a * c;
    if (disc <= 0) {
        return NEVER;
    }
    // The smaller root, in the form that does not cancel.
    const double t = c / (-b + std::sqrt(disc));
    if (t > duration) {
        return NEVER;
    }
    // A grazing pass (no approach left at the contact) is no impact.
    const Vec2d at = p + w * t;
    return Vec2d::Dot(at, w) < -APPROACH_EPS * radius ? t : NEVER;
}

double Sweep::PointCapsule(Vec2d p, Vec2d w, Vec2d a, Vec2d b, double radius, double duration)
{
    const Vec2d e = b - a;
    const double len2 = e.SqrLength();
    if (len2 <= 0) {
        return PointCircle(p - a, w, radius, duration);
    }
    const double len = std::sqrt(len2);
    const Vec2d n{-e.y / len, e.x / len};
    const double d0 = Vec2d::Dot(p - a, n);
    const double wn = Vec2d::Dot(w, n);
    // Work on the side the point is on; exactly on the line, on the side it comes from.
    const double side = d0 > 0 || (d0 == 0 && wn < 0) ? 1.0 : -1.0;
    const double dist = d0 * side;
    const double approach = -wn * side;
    if (dist <= radius + SLOP) {
        const double u = Vec2d::Dot(p - a, e) / len2;
        if (u >= 0 && u <= 1) {
            // The face is the nearest feature: only moving into it is an impact.
            return approach > APPROACH_EPS ? 0.0 : NEVER;
        }
    }
    double best = std::min(PointCircle(p - a, w, radius, duration), PointCircle(p - b, w, radius, duration));
    if (dist <= radius + SLOP || approach <= APPROACH_EPS) {
        return best;
    }
    const double t = (dist - radius) / approach;
    if (t < best && t <= duration) {
        const double u = Vec2d::Dot(p + w * t - a, e) / len2;
        if (u >= 0 && u <= 1) {
            best = t;
        }
    }
    return best;
}

Vec2d Sweep::ClosestOnSegment(Vec2d p, Vec2d a, Vec2d b)
{
    const Vec2d e = b - a;
    const double len2 = e.SqrLength();
    if (len2 <= 0) {
        return a;
    }
    const double u = std::clamp(Vec2d::Dot(p - a, e) / len2, 0.0, 1.0);
    return a + e * u;
}

double Sweep::SegmentSegmentSqr(Vec2d p0, Vec2d p1, Vec2d a, Vec2d b)
{
    const Vec2d r = p1 - p0;
    const Vec2d s = b - a;
    const double denom = Cross(r, s);
    if (denom != 0) {
        const double t = Cross(a - p0, s) / denom;
        const double u = Cross(a - p0, r) / denom;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
            return 0;
        }
    }
    const double d1 = (ClosestOnSegment(p0, a, b) - p0).SqrLength();
    const double d2 = (ClosestOnSegment(p1, a, b) - p1).SqrLength();
    const double d3 = (ClosestOnSegment(a, p0, p1) - a).SqrLength();
    const double d4 = (ClosestOnSegment(b, p0, p1) - b).SqrLength();
    return std::min(std::min(d1, d2), std::min(d3, d4));
}

} // namespace engine
