#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Base of the shapes of the physics world. A collider belongs to the body on its own object or,
/// failing that, on its nearest parent; with no body above it, it is a static collider of its own.
/// It takes part in the simulation while it is enabled on an object active in the hierarchy.
/// Contacts (solid or trigger) need a dynamic body on at least one side; shapes that only follow
/// transforms never touch each other. A dynamic body collides through its circles.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    /// A trigger reports overlaps (`OnTriggerEnter2D`) and never pushes anything.
    [[nodiscard]] bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    /// A passable solid is a trigger to the colliders that cross passables and solid to every
    /// other: one shape serves both, where a solid with a trigger beside it would take two.
    [[nodiscard]] bool isPassable() const { return _isPassable; }
    void SetPassable(bool passable);
    /// Whether this collider crosses passable solids, meeting them as triggers.
    [[nodiscard]] bool crossesPassable() const { return _crossesPassable; }
    void SetCrossesPassable(bool crosses);

    [[nodiscard]] const PhysicsMaterial2D& material() const { return _material; }
    void SetMaterial(const PhysicsMaterial2D& material);

    /// Shape offset in the object's local space.
    [[nodiscard]] Vector2 offset() const { return _offset; }

    /// Collision layers a collider may be on; every collider starts on layer 0.
    static constexpr int LAYERS = 32;
    /// The collision layer, 0 to `LAYERS - 1`. Colliders on two layers told to ignore each other
    /// (`Physics2D::IgnoreLayerCollision`) never touch nor trigger, whatever their pair says.
    [[nodiscard]] int layer() const { return _layer; }
    void SetLayer(int layer);

    /// The body this collider belongs to, or null for a static collider without one. The world
    /// knows once the collider is placed (inline: every contact asks); before that, the hierarchy.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const
    {
        return _world != nullptr && _attached ? _attachedBody : BodyInHierarchy();
    }

    /// Identity that orders colliders: creation order, never reused.
    [[nodiscard]] std::uint32_t id() const { return _id; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Tells the world that the shape's own settings changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    [[nodiscard]] Rigidbody2D* BodyInHierarchy() const;

    std::uint32_t _id;
    bool _isTrigger = false;
    bool _isPassable = false;
    bool _crossesPassable = false;
    std::uint8_t _layer = 0;
    PhysicsMaterial2D _material;
    Vector2 _offset{};
    PhysicsWorld* _world = nullptr;
    /// Slot in the physics world, -1 while not registered.
    int _slot = -1;
    /// Set by the world when it attaches the collider to a body at a sync (the body null for a
    /// static collider of its own), cleared when it detaches it: contacts ask for it every time.
    Rigidbody2D* _attachedBody = nullptr;
    bool _attached = false;
    /// Colliders this one was told to ignore (some may be gone; pruned as the list grows).
    std::vector<std::uint32_t> _ignored;
    std::size_t _ignoredPruneAt = 32;
};

} // namespace engine
