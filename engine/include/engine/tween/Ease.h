#pragma once

namespace engine {

/// How a tween's progress maps to its value's progress.
enum class Ease {
    Linear,
    /// Fast at first, slowing to a stop: 1 − (1 − t)².
    OutQuad,
};

/// Eased progress for a progress `t` from 0 to 1; 0 gives 0 and 1 gives 1.
[[nodiscard]] constexpr float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2 - t);
    }
    return t;
}

} // namespace engine
