/*
 * Works out world-space values from local ones by walking up the parent chain at each call.
 * Setters store a local value and then call `MarkChanged`. Points go out to the world through
 * `WorldPose` and come back through `InverseTransformPoint`.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>

namespace engine {
namespace {

// A zero scale has no inverse; that axis gives 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

} // namespace

void Transform::SetLocalRotation(float degrees)
{
    _localRotation = degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s)
{
    _localScale = s;
    MarkChanged();
}

Vector3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
    MarkChanged();
}

float Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float degrees)
{
    const Transform* p = parent();
    // Under a parent at 30 degrees, a world angle of 90 is stored as 60.
    _localRotation = p ? degrees - p->rotation() : degrees;
    MarkChanged();
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Transform::Pose Transform::WorldPose() const
{
    Pose pose{position(), lossyScale(), rotation()};
    if (pose.rotation != 0.0f) {
        const float a = pose.rotation * DEG_TO_RAD;
        pose.cos = std::cos(a);
        pose.sin = std::sin(a);
    }
    return pose;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldPose().Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    // Position, rotation and scale are taken off in that order: at x 10 with scale 2 and no
    // rotation, world x 14 gives local 2.
    const Vector3 d = (world - position()).RotatedAboutZ(-rotation());
    const Vector3 s = lossyScale();
    return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

} // namespace engine
