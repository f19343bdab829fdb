#include "engine/Vector3.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta)
{
    const Vector3 d = target - current;
    const float length = d.Length();
    if (length <= maxDelta || length == 0.0f) {
        return target;
    }
    return current + d / length * maxDelta;
}

} // namespace engine
