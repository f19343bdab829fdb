#pragma once

#include "engine/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

/// Transforms placed on circles around their parent's origin that turn together at one angular
/// speed. Each member keeps its own radius and angle (degrees clockwise from straight up, kept in
/// [0, 360]); a turn advances every member's angle by the same step and places it again, in one
/// pass over flat arrays instead of one call per member. A member is placed exactly as `Place`
/// places it, so a member of a group stands where one turned on its own would.
class TurningGroup {
public:
    /// A member's handle, valid until it is removed (then reused by a later member).
    using Slot = std::uint32_t;

    /// The parent-local position of a point `degrees` clockwise from straight up on a circle of
    /// `radius` around the parent's origin.
    [[nodiscard]] static Vector3 Place(float radius, float degrees);

    /// Adds `transform` at `degrees` on a circle of `radius`; it is not moved until the next turn.
    Slot Add(Transform& transform, float radius, float degrees);
    /// Moves a member to `degrees` on a circle of `radius`; its transform follows at the next turn.
    void Set(Slot slot, float radius, float degrees)
    {
        _radii[slot] = radius;
        _degrees[slot] = degrees;
    }
    /// The member stops turning; its transform stays where the last turn left it.
    void Remove(Slot slot);
    [[nodiscard]] float Degrees(Slot slot) const { return _degrees[slot]; }
    [[nodiscard]] float Radius(Slot slot) const { return _radii[slot]; }
    /// Members still turning.
    [[nodiscard]] std::size_t size() const { return _transforms.size() - _free.size(); }

    /// Adds `step` degrees to every member's angle (positive: clockwise), brings it back into
    /// [0, 360] by one subtraction or addition of 360, and places its transform there.
    void Turn(float step);

private:
    // Null for a free slot.
    std::vector<Transform*> _transforms;
    std::vector<float> _radii;
    std::vector<float> _degrees;
    std::vector<Slot> _free;
};

} // namespace engine
