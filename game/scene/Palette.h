#pragma once

#include "engine/Color.h"

namespace Brevane {

/// The colours the scene is drawn with: dark blocks on a calm blue-grey field, warm projectiles.
struct Palette {
    static constexpr engine::Color BACKGROUND{0.45f, 0.58f, 0.66f, 1};
    static constexpr engine::Color ARENA_FLOOR{0.56f, 0.69f, 0.76f, 1};
    static constexpr engine::Color ARENA_LINE{0.98f, 0.98f, 0.96f, 1};
    static constexpr engine::Color BALL{0.99f, 0.86f, 0.25f, 1};
    static constexpr engine::Color BALL_RED{0.93f, 0.26f, 0.24f, 1};
    static constexpr engine::Color ROCKET{0.98f, 0.55f, 0.15f, 1};
    static constexpr engine::Color DIAMOND{0.35f, 0.95f, 1.0f, 1};
    static constexpr engine::Color TAP{1, 1, 1, 0.9f};
    static constexpr engine::Color BOOSTER{1.0f, 0.62f, 0.1f, 0.9f};
    static constexpr engine::Color X10{1.0f, 0.85f, 0.2f, 1};
};

} // namespace Brevane
