/*
 * Steps a point toward a target and rotates vectors about the z axis.
 */
#include "engine/Vector3.h"

#include <cmath>

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta)
{
    const Vector3 d = target - current;
    const float length = d.Length();
    // Returning the target itself makes the last step land exactly; the zero test guards the
    // division when `maxDelta` is negative.
    if (length <= maxDelta || length == 0.0f) {
        return target;
    }
    return current + d / length * maxDelta;
}

Vector3 Vector3::RotatedAboutZ(float degrees) const
{
    if (degrees == 0.0f) {
        return *this;
    }
    const float a = degrees * DEG_TO_RAD;
    return RotatedBy(std::cos(a), std::sin(a));
}

} // namespace engine
