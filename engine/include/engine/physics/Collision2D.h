#pragma once

#include "engine/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// A solid contact as seen by the component that receives it.
struct Collision2D {
    /// The other side's collider (the one that was hit).
    Collider2D* collider = nullptr;
    /// The receiver's own collider.
    Collider2D* otherCollider = nullptr;
    /// The other side's body; null for a static collider without one.
    Rigidbody2D* rigidbody = nullptr;
    /// Receiver's velocity minus the other's at the moment of impact, world units per second.
    Vector2 relativeVelocity{};
    /// World point where the two shapes touched.
    Vector2 point{};
    /// Unit normal at the contact, pointing from the other side toward the receiver.
    Vector2 normal{};

    /// The other side's object.
    [[nodiscard]] GameObject& gameObject() const;
};

} // namespace engine
