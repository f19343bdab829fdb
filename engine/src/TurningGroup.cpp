/*
 * Keeps transforms on circles around their parents' origins and moves them all round by one step
 * at a time. Parallel arrays share a slot index, and a removed slot holds null until Add reuses
 * it.
 */
#include "engine/TurningGroup.h"

#include "engine/Transform.h"

#include <cassert>
#include <cmath>

namespace engine {

Vector3 TurningGroup::Place(float radius, float degrees)
{
    // Zero degrees points along +y and angles grow towards +x: radius 2 at 90 degrees gives about
    // (2, 0, 0).
    const float a = degrees * 0.017453292f;
    return {std::sin(a) * radius, std::cos(a) * radius, 0};
}

TurningGroup::Slot TurningGroup::Add(Transform& transform, float radius, float degrees)
{
    if (!_free.empty()) {
        const Slot slot = _free.back();
        _free.pop_back();
        _transforms[slot] = &transform;
        _radii[slot] = radius;
        _degrees[slot] = degrees;
        return slot;
    }
    _transforms.push_back(&transform);
    _radii.push_back(radius);
    _degrees.push_back(degrees);
    return static_cast<Slot>(_transforms.size() - 1);
}

void TurningGroup::Remove(Slot slot)
{
    assert(slot < _transforms.size() && _transforms[slot] != nullptr);
    if (slot < _transforms.size() && _transforms[slot] != nullptr) {
        _transforms[slot] = nullptr;
        _free.push_back(slot);
    }
}

void TurningGroup::Turn(float step)
{
    for (std::size_t i = 0; i < _transforms.size(); ++i) {
        Transform* t = _transforms[i];
        if (t == nullptr) {
            continue;
        }
        float degrees = _degrees[i] + step;
        // Wraps by one turn at most, so 350 + 20 becomes 10; step should stay within 360 either
        // way.
        if (degrees > 360) {
            degrees -= 360;
        }
        if (degrees < 0) {
            degrees += 360;
        }
        _degrees[i] = degrees;
        t->SetLocalPosition(Place(_radii[i], degrees));
    }
}

} // namespace engine
