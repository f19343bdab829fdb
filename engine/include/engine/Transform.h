#pragma once

#include "engine/Vector3.h"

#include <cstdint>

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
    [[nodiscard]] Transform* parent() const { return _parent; }

    [[nodiscard]] Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p)
    {
        _localPosition = p;
        MarkChanged();
    }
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

    /// The world values that place a child, read once: mapping many children's local points
    /// through it gives what `TransformPoint` gives, without walking the chain for each.
    struct Pose {
        Vector3 position;
        Vector3 scale;
        float rotation = 0;
        float cos = 1;
        float sin = 0;
        /// Inline: a search over the field places thousands of points with one pose.
        [[nodiscard]] Vector3 Apply(Vector3 local) const
        {
            const Vector3 v = Vector3::Scale(scale, local);
            if (rotation == 0.0f) {
                return position + v;
            }
            return position + v.RotatedBy(cos, sin);
        }
    };
    [[nodiscard]] Pose WorldPose() const;
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    /// Stamp of the last change of this transform's local values or of its parent. Stamps are
    /// shared by every transform and only grow, so a world value read when `CurrentStamp()` was S
    /// is still valid while `ChangedSince(S)` is false.
    [[nodiscard]] std::uint64_t changeStamp() const { return _stamp; }
    /// True when this transform or one of its parents changed after `stamp`.
    /// Inline: the physics sync asks it of every body at every step.
    [[nodiscard]] bool ChangedSince(std::uint64_t stamp) const
    {
        for (const Transform* t = this; t != nullptr; t = t->_parent) {
            if (t->_stamp > stamp) {
                return true;
            }
        }
        return false;
    }
    /// The highest stamp handed out so far.
    [[nodiscard]] static std::uint64_t CurrentStamp() { return s_lastStamp; }

private:
    friend class GameObject;

    void MarkChanged() { _stamp = ++s_lastStamp; }

    /// Inline, since thousands of items move every frame.
    static inline std::uint64_t s_lastStamp = 0;

    GameObject& _owner;
    /// The parent object's transform, kept by the object as it moves (read on every world value).
    Transform* _parent = nullptr;
    std::uint64_t _stamp = 0;
    Vector3 _localPosition{};
    float _localRotation = 0;
    Vector3 _localScale{1, 1, 1};
};

} // namespace engine
