#pragma once

#include "engine/Color.h"

namespace Brevane {

/// The colours of the interface: soft cream panels with dark text, warm accent buttons, green for
/// buying and blue for videos.
struct UiPalette {
    static constexpr engine::Color PANEL{0.99f, 0.97f, 0.92f, 1};
    static constexpr engine::Color PANEL_DARK{0.94f, 0.90f, 0.82f, 1};
    /// The HUD's band over the field, slightly see-through.
    static constexpr engine::Color BAND{0.99f, 0.97f, 0.92f, 0.9f};
    static constexpr engine::Color CARD{1, 1, 1, 1};
    static constexpr engine::Color TEXT{0.16f, 0.18f, 0.22f, 1};
    static constexpr engine::Color TEXT_SOFT{0.42f, 0.44f, 0.48f, 1};
    static constexpr engine::Color TEXT_ON_ACCENT{1, 1, 1, 1};
    /// "#ffab26", the arena-reset colour.
    static constexpr engine::Color ORANGE{1.0f, 171.0f / 255, 38.0f / 255, 1};
    /// "#f64743", the shape-reset colour.
    static constexpr engine::Color CORAL{246.0f / 255, 71.0f / 255, 67.0f / 255, 1};
    static constexpr engine::Color GREEN{0.30f, 0.76f, 0.38f, 1};
    /// "#009ef8".
    static constexpr engine::Color BLUE{0, 158.0f / 255, 248.0f / 255, 1};
    static constexpr engine::Color TRACK{0.86f, 0.85f, 0.82f, 1};
    /// The dimmed backdrop behind a popup.
    static constexpr engine::Color BACKDROP{0, 0, 0, 0.6f};
    static constexpr engine::Color INVISIBLE{1, 1, 1, 0};
    /// The tint of a button that cannot be pressed, over its face's colour: opaque, and dark
    /// enough that a white label keeps a contrast above 4.5:1 whatever that colour.
    static constexpr engine::Color DISABLED_TINT{0.45f, 0.45f, 0.45f, 1};
};

} // namespace Brevane
