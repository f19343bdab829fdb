#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>

namespace engine {
namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

Vector3 Rotate(Vector3 p, float degrees)
{
    if (degrees == 0.0f) {
        return p;
    }
    const float a = degrees * DEG_TO_RAD;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

std::uint64_t s_stamp = 0;

} // namespace

void Transform::MarkChanged() { _stamp = ++s_stamp; }

std::uint64_t Transform::CurrentStamp() { return s_stamp; }

bool Transform::ChangedSince(std::uint64_t stamp) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t->_stamp > stamp) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalPosition(Vector3 p)
{
    _localPosition = p;
    MarkChanged();
}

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
    _localRotation = p ? degrees - p->rotation() : degrees;
    MarkChanged();
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return position() + Rotate(Vector3::Scale(lossyScale(), local), rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Vector3 d = Rotate(world - position(), -rotation());
    const Vector3 s = lossyScale();
    return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

} // namespace engine
