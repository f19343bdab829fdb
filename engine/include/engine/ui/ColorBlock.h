#pragma once

#include "engine/Color.h"

namespace engine {

/// The tints of a button or toggle for each of its states, read and written as a whole.
///
/// The tint of the current state times `colorMultiplier` multiplies the target graphic's colour;
/// a change of tint fades over `fadeDuration` seconds of real time.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    constexpr bool operator==(const ColorBlock&) const = default;
};

} // namespace engine
