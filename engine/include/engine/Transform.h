#pragma once

#include "engine/Vector3.h"

namespace engine {

class GameObject;

/// Position, rotation about z (degrees, counter-clockwise) and scale of a game object, relative
/// to its parent. World values are derived through the parent chain on every read.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return _owner; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    [[nodiscard]] float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    [[nodiscard]] Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    /// World position.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    /// World rotation about z, degrees.
    [[nodiscard]] float rotation() const;
    void SetRotation(float degrees);
    /// World scale, the product of the chain's scales.
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject& _owner;
    Vector3 _localPosition{};
    float _localRotation = 0;
    Vector3 _localScale{1, 1, 1};
};

} // namespace engine
