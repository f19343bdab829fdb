#pragma once

namespace engine {

/// How `Rigidbody2D::AddForce` reads its vector.
enum class ForceMode2D {
    /// A force acting for the next physics step: velocity += force × step ÷ mass at that step.
    Force,
    /// An impulse applied now: velocity += impulse ÷ mass.
    Impulse,
};

} // namespace engine
