#pragma once

namespace engine {

/// How a rigid body moves.
enum class BodyType {
    /// Moved by the simulation: velocity, forces and contacts; written back to its transform.
    Dynamic,
    /// Follows its transform; its velocity is its displacement over the step.
    Kinematic,
    /// Follows its transform by teleporting; never has a velocity.
    Static,
};

} // namespace engine
